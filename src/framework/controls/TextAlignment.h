#pragma once

// Horizontal placement of text in its rectangle.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Vertical placement of a label's text.
enum TTextLayout { tlTop, tlCenter, tlBottom };
