#pragma once
#include "java/lang/String.h"

namespace java::io {
class InputStream;
}

namespace java::lang {

// A class object: a name and a flag, made on demand. There is no registry of classes.
class Class : public Object {
public:
    JavaPtr<String, true> name;
    bool interfaceFlag = false;

    Class();
    ~Class() override;

    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Class, "java.lang.Class", Object)

    JavaPtr<String, true> getName();
    bool isArray();
    bool isInterface();
    bool isInstance(JavaPtr<Object, true> o);
    bool isAssignableFrom(JavaPtr<Class, true> c);
    JavaPtr<Object, true> newInstance();
    // Opens a resource by name: "/" names come from the application bundle, others from the data directory.
    JavaPtr<java::io::InputStream, true> getResourceAsStream(JavaPtr<String, true> resName);
    static JavaPtr<Class, true> forName(JavaPtr<String, true> className);
};

} // namespace java::lang
