#pragma once

// A small JSON value for the control socket and the record file: one object per line.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace modemsim {

class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Json
{
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>; // insertion order kept

    Json() = default;
    Json(std::nullptr_t) { }
    Json(bool b)
        : m_type(Type::Bool)
        , m_bool(b)
    { }
    Json(int n)
        : m_type(Type::Number)
        , m_number(n)
    { }
    Json(long n)
        : m_type(Type::Number)
        , m_number(double(n))
    { }
    Json(long long n)
        : m_type(Type::Number)
        , m_number(double(n))
    { }
    Json(unsigned n)
        : m_type(Type::Number)
        , m_number(n)
    { }
    Json(unsigned long n)
        : m_type(Type::Number)
        , m_number(double(n))
    { }
    Json(double n)
        : m_type(Type::Number)
        , m_number(n)
    { }
    Json(const char *s)
        : m_type(Type::String)
        , m_string(s)
    { }
    Json(std::string s)
        : m_type(Type::String)
        , m_string(std::move(s))
    { }
    Json(Array a);
    Json(Object o);

    static Json parse(const std::string &text); // throws JsonError
    std::string dump() const; // compact, one line, UTF-8 kept as is

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isObject() const { return m_type == Type::Object; }
    bool isString() const { return m_type == Type::String; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isArray() const { return m_type == Type::Array; }
    bool isBool() const { return m_type == Type::Bool; }

    bool toBool() const;
    double toNumber() const;
    long long toInt() const; // throws when not an integral number
    const std::string &toString() const;
    const Array &toArray() const;
    const Object &toObject() const;

    // Object access: a missing member reads as null.
    const Json &operator[](const std::string &key) const;
    bool contains(const std::string &key) const;
    void set(const std::string &key, Json value);
    void push(Json value);

    // Typed member reads with defaults; a member of the wrong type throws JsonError.
    std::string stringOr(const std::string &key, const std::string &def) const;
    long long intOr(const std::string &key, long long def) const;
    bool boolOr(const std::string &key, bool def) const;

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    // Shared and copied on write, so copies stay independent values.
    std::shared_ptr<Array> m_array;
    std::shared_ptr<Object> m_object;
};

} // namespace modemsim
