#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/object.h"

/// A value whose type is known only at run time: what templates, cloning and scripts pass to fields and methods.
/// The `To…` functions convert, reading text where they must, and throw when that makes no sense.
class Value {
 public:
  struct Member;
  using List = std::vector<Value>;
  using Record = std::vector<Member>;
  /// Something that can only be handed on as it is, such as a sprite or a callback.
  struct Opaque {
    std::any content;
  };

  Value();
  Value(bool flag);
  Value(int64_t integer);
  Value(double number);
  Value(std::string text);
  Value(const char* text);
  Value(Ref<Object> object);
  Value(List list);
  Value(Record record);
  Value(Opaque opaque);
  // Out of line, because inlining the variant's machinery into every reflected class is slow to compile.
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  bool IsNull() const { return data.index() == 0; }
  /// The content if it is exactly a `T`, else null.
  template <class T>
  const T* If() const {
    return std::get_if<T>(&data);
  }

  bool ToBool() const;
  int64_t ToInteger() const;
  double ToNumber() const;
  std::string ToText() const;
  Ref<Object> ToObject() const;
  /// Text is split at semicolons; any other single value is a list of one.
  List ToList() const;
  /// From "1 2 3", a list of numbers or one number.
  std::vector<float> ToNumbers() const;
  const Record& ToRecord() const;

  [[noreturn]] void ThrowNot(std::string_view expected) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Ref<Object>, List, Record, Opaque> data;
};

struct Value::Member {
  std::string name;
  Value value;
};

/// A list or record with `map` applied to each item; any other value as it is.
Value MapItems(const Value& value, const std::function<Value(const Value&)>& map);
