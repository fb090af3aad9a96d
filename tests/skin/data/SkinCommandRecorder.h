#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/controls/Message.h"
#include "skin/data/SkinCommands.h"

namespace testing_support {

// One skin command as a control heard it.
struct HeardCommand {
  std::string Who;
  WORD Command = 0;
  WORD Low = 0;
  LPARAM Argument = 0;
  friend bool operator==(const HeardCommand&, const HeardCommand&) = default;
};

using CommandLog = std::vector<HeardCommand>;

// A control of class Base that writes every skin command it gets into a
// shared log, by its component name, and answers as Answer says.
template <class Base>
class Recording : public Base {
 public:
  using Base::Base;
  CommandLog* Log = nullptr;
  std::function<void(TMessage&)> Answer;

  void Dispatch(TMessage& message) override {
    if (message.Msg != SM_SKINCMD) {
      Base::Dispatch(message);
      return;
    }
    if (Log) {
      Log->push_back({this->Name(), SkinCommandOf(message.WParam), SkinCommandArgOf(message.WParam), message.LParam});
    }
    if (Answer) {
      Answer(message);
    }
  }
};

inline void PrintTo(const HeardCommand& heard, std::ostream* out) {
  *out << heard.Who << ":" << heard.Command << "/" << heard.Low << "(" << heard.Argument << ")";
}

// The log without the "are you skinned?" queries the manager asks of forms.
inline CommandLog WithoutQueries(const CommandLog& log) {
  CommandLog kept;
  for (const HeardCommand& heard : log) {
    if (heard.Command != SKC_ISSKINNED) {
      kept.push_back(heard);
    }
  }
  return kept;
}

// The commands of a log in order, without who heard them.
inline std::vector<WORD> Commands(const CommandLog& log) {
  std::vector<WORD> commands;
  for (const HeardCommand& heard : log) {
    commands.push_back(heard.Command);
  }
  return commands;
}

// The names of those who heard one command, in order.
inline std::vector<std::string> Hearers(const CommandLog& log, WORD command) {
  std::vector<std::string> names;
  for (const HeardCommand& heard : log) {
    if (heard.Command == command) {
      names.push_back(heard.Who);
    }
  }
  return names;
}

}  // namespace testing_support
