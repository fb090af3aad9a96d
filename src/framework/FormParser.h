#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/FormValue.h"

// Raised for a stored definition that cannot be read; the message names the
// definition and the line.
class EReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the text of a stored definition:
//
//   object Form1: TForm1
//     Left = 234                      integer (decimal or $hex, may be negative)
//     Version = 5.41                  real
//     Caption = 'It''s' + ' two'      string (UTF-8; '' is a quote; #65 is a code point)
//     Caption = cp1256'...'           text kept in code page 1256
//     BorderStyle = bsSingle          identifier (enumerations, colours, True/False, handlers)
//     BorderIcons = [biSystemMenu]    set
//     Font.Name = 'MS Sans Serif'     property of a sub-object
//     Data = {415A7A66 ...}           binary, hexadecimal
//     InternalSkins = <item Name = 'x' end>   collection
//     object Memo1: TMemo ... end     owned component
//   end
//
// Comments run from "//" to the end of the line.
TFormObject ParseFormDefinition(std::string_view text, const std::string& definitionName);
