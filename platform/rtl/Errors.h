#pragma once
#include <stdexcept>
#include <string>

// The program's failures are exceptions; their messages are UTF-8.
class EError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A value that cannot be converted to the type that should hold it.
class EInvalidCast : public EError {
public:
  using EError::EError;
};

// A file that cannot be read or written.
class EFileError : public EError {
public:
  using EError::EError;
};

// A file larger than its reader takes: refused before it is read.
class EFileTooLarge : public EFileError {
public:
  using EFileError::EFileError;
};

// A virtual operation called on an object whose class does not provide it.
class EAbstractError : public EError {
public:
  using EError::EError;
};

// A text that does not read as the number (or other value) asked for.
class EConvertError : public EError {
public:
  using EError::EError;
};

// A string list asked for a row it does not have.
class EStringListError : public EError {
public:
  using EError::EError;
};

// A resource that the module does not contain.
class EResNotFound : public EError {
public:
  using EError::EError;
};
