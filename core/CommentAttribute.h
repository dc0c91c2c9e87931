#pragma once
#include <string>

#include "platform/rtl/Rtti.h"

// The one-line comment attached to a settings property and written above it in the settings file.
class TCommentAttribute : public TCustomAttribute {
public:
  explicit TCommentAttribute(std::wstring comment) : FComment(std::move(comment)) {}
  const std::wstring& Comment() const { return FComment; }

private:
  std::wstring FComment;
};
