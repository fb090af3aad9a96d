#pragma once

#include <stdexcept>
#include <string>

class TClassInfo;

// Raised when one persistent object cannot take the contents of another.
class EConvertAssign : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything that stored definitions can describe: components and
// their sub-objects (fonts, pictures, collections).
class TPersistent {
 public:
  virtual ~TPersistent() = default;

  // Copies the contents of source; the default refuses, naming both classes.
  virtual void Assign(const TPersistent& source);

  // The class's published properties, used by stored definitions. Every
  // class with published properties has its own StaticClassInfo and returns
  // it here.
  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  std::string ClassName() const;

 protected:
  TPersistent() = default;
  TPersistent(const TPersistent&) = default;
  TPersistent& operator=(const TPersistent&) = default;
};
