/*
 * Routes every entry point of the binding's GL function table to a generated function that records
 * the call in the active GlRecorder instead of reaching a driver. The constructor fills the table
 * from the core and OES function lists and installs it, and the destructor uninstalls it. Each
 * recorded call keeps numbers as doubles and pointers as addresses, writes getter answers from the
 * recorder's maps into the caller's memory, and returns `result` cast to the entry's return type.
 */
#include "GlRecorder.h"
#include <cstring>
#include <type_traits>

namespace glrecorder {

namespace {

    // Recording functions are static and take no context, so they reach the recorder through this
    // pointer. It is set by the latest constructor and cleared by any destructor.
    GlRecorder* active = nullptr;

    // Index and kNames expand the same two lists in the same order, so k##Name indexes its own
    // "gl"-prefixed name.
    enum Index {
#define RECORDER_CORE_INDEX(Name) k##Name,
#define RECORDER_OES_INDEX(Name, Type, Extension) k##Name,
        GLES_CORE_FUNCTIONS(RECORDER_CORE_INDEX) GLES_OES_FUNCTIONS(RECORDER_OES_INDEX)
#undef RECORDER_CORE_INDEX
#undef RECORDER_OES_INDEX
    };

    constexpr const char* kNames[] = {
#define RECORDER_CORE_NAME(Name) "gl" #Name,
#define RECORDER_OES_NAME(Name, Type, Extension) "gl" #Name,
        GLES_CORE_FUNCTIONS(RECORDER_CORE_NAME) GLES_OES_FUNCTIONS(RECORDER_OES_NAME)
#undef RECORDER_CORE_NAME
#undef RECORDER_OES_NAME
    };

    // A pointer keeps its address with number 0; anything else, including bool and char, becomes a
    // double with a null address.
    template <class T> Arg toArg(T value)
    {
        Arg arg;
        if constexpr (std::is_pointer_v<T>)
            arg.address = value;
        else
            arg.number = static_cast<double>(value);
        return arg;
    }

    template <int I, class F> struct Recording;
    // Specialising on the function-pointer type gives call exactly the entry's signature, so it
    // can be stored in the table.
    template <int I, class R, class... A> struct Recording<I, R (*)(A...)> {
        static R call(A... args)
        {
            active->record(kNames[I], { toArg(args)... });
            if constexpr (!std::is_void_v<R>)
                return static_cast<R>(active->result);
        }
    };

    // Sizes the copy of glTexImage2D data. Any type other than unsigned byte counts 2 bytes per
    // texel; for unsigned bytes, RGBA counts 4, RGB 3, luminance-alpha 2 and any other format 1.
    size_t texelBytes(int format, int type)
    {
        if (type != GL_UNSIGNED_BYTE)
            return 2;
        switch (format) {
        case GL_RGBA:
            return 4;
        case GL_RGB:
            return 3;
        case GL_LUMINANCE_ALPHA:
            return 2;
        default:
            return 1;
        }
    }

} // namespace

GlRecorder::GlRecorder(bool pvrtc)
{
#define RECORDER_CORE_ASSIGN(Name) m_table.Name = &Recording<k##Name, decltype(m_table.Name)>::call;
// OES entries take their pointer type from the list, while core entries take it from the table
// member.
#define RECORDER_OES_ASSIGN(Name, Type, Extension) m_table.Name = &Recording<k##Name, Type>::call;
    GLES_CORE_FUNCTIONS(RECORDER_CORE_ASSIGN)
    GLES_OES_FUNCTIONS(RECORDER_OES_ASSIGN)
#undef RECORDER_CORE_ASSIGN
#undef RECORDER_OES_ASSIGN
    m_table.pvrtc = pvrtc;
    active = this;
    gles::installGlFunctions(&m_table);
}

GlRecorder::~GlRecorder()
{
    gles::installGlFunctions(nullptr);
    active = nullptr;
}

std::vector<Call> GlRecorder::named(const std::string& name) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

void GlRecorder::record(const char* name, std::vector<Arg> args)
{
    Call call { name, std::move(args), {} };
    const std::string n = name;
    // A getter's answer is copied to its argument 1 so the binding reads it as GL's reply. A name
    // with no entry leaves that memory as it was.
    if (n == "glGetIntegerv") {
        auto answer = integers.find(int(call.number(0)));
        if (answer != integers.end())
            std::memcpy(const_cast<void*>(call.address(1)), answer->second.data(), answer->second.size() * sizeof(int));
    } else if (n == "glGetBooleanv") {
        auto answer = booleans.find(int(call.number(0)));
        if (answer != booleans.end())
            std::memcpy(const_cast<void*>(call.address(1)), answer->second.data(), answer->second.size());
    } else if (n == "glTexImage2D" && call.address(8)) {
        // Row padding is not counted: for example, 3 x 2 RGB unsigned bytes copies 3 × 2 × 3 = 18
        // bytes.
        size_t bytes
            = size_t(call.number(3)) * size_t(call.number(4)) * texelBytes(int(call.number(6)), int(call.number(7)));
        auto* p = static_cast<const uint8_t*>(call.address(8));
        call.data.assign(p, p + bytes);
    } else if (n == "glCompressedTexImage2D" && call.address(7)) {
        auto* p = static_cast<const uint8_t*>(call.address(7));
        // Compressed uploads copy exactly the image size passed as argument 6.
        call.data.assign(p, p + size_t(call.number(6)));
    }
    calls.push_back(std::move(call));
}

} // namespace glrecorder
