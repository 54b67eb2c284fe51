#pragma once
// A GL function table that records every call with its arguments instead of reaching a driver. Installed for
// its lifetime. Getters answer from `integers` and `booleans`; texture uploads keep a copy of their data.
#include "binding/GlFunctions.h"
#include <map>
#include <string>
#include <vector>

namespace glrecorder {

struct Arg {
    double number = 0; // integers and floats
    const void* address = nullptr; // pointers
};

struct Call {
    std::string name; // "glClear"
    std::vector<Arg> args;
    std::vector<uint8_t> data; // glTexImage2D / glCompressedTexImage2D: the bytes GL would read

    double number(size_t i) const { return args.at(i).number; }
    const void* address(size_t i) const { return args.at(i).address; }
};

class GlRecorder {
public:
    explicit GlRecorder(bool pvrtc = true);
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    std::vector<Call> calls;
    std::map<int, std::vector<int>> integers; // glGetIntegerv answers by name
    std::map<int, std::vector<uint8_t>> booleans; // glGetBooleanv answers by name
    long long result = 0; // what every call with a result returns

    std::vector<Call> named(const std::string& name) const;
    void record(const char* name, std::vector<Arg> args);

private:
    gles::GlFunctions m_table;
};

} // namespace glrecorder
