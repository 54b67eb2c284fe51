// The canvas's HTTP and browser services: one HTTP worker at a time, URL encoding, and opening a page in the
// system browser.
#include "AppMidlet.h"
#include "HookCanvas.h"
#include "VZHttpConnectionThread.h"
#include "java/lang/Exception.h"
#include "java/lang/StringBuffer.h"

using java::lang::String;

platform::SharedRef<VZHttpConnectionThread> HookCanvas::conn_class;

namespace {

// The characters kept as they are; the first sixteen are also the digits of an escape.
constexpr char urlSafe[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_.!*'()";

bool isUrlSafe(unsigned short c)
{
    for (size_t i = 0; i + 1 < sizeof urlSafe; ++i) {
        if (c == static_cast<unsigned char>(urlSafe[i]))
            return true;
    }
    return false;
}

} // namespace

JavaPtr<String> HookCanvas::urlEncode(JavaPtr<String> s)
{
    JavaPtr<java::lang::StringBuffer> out = jnew<java::lang::StringBuffer>();
    for (int i = 0; i < s->length(); ++i) {
        unsigned short c = s->charAt(i);
        if (isUrlSafe(c)) {
            out->append(c);
        } else {
            // Only the low eight bits of a wider character are escaped.
            out->append('%');
            out->append(urlSafe[(c >> 4) & 15]);
            out->append(urlSafe[c & 15]);
        }
    }
    return out->toString();
}

void HookCanvas::openHttpConnectionStringData(JavaPtr<String> url, int kind, JavaPtr<String> data)
{
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(data->length());
    for (int i = 0; i < data->length(); ++i)
        bytes->span()[i] = static_cast<signed char>(data->charAt(i) & 0xFF);
    openHttpConnectionByteArrayData(url, kind, bytes);
}

void HookCanvas::openHttpConnectionByteArrayData(JavaPtr<String> url, int kind, JavaPtr<JArray<signed char>> data)
{
    closeHttpConnection();
    JavaPtr<VZHttpConnectionThread> worker = jnew<VZHttpConnectionThread>();
    conn_class.store(worker);
    worker->initConnection(JavaPtr<java::lang::Object>(this), url, kind, data);
}

void HookCanvas::closeHttpConnection()
{
    if (JavaPtr<VZHttpConnectionThread> worker = conn_class.exchange(nullptr))
        worker->killThread();
}

bool HookCanvas::launchWapBrowser(JavaPtr<String> url)
{
    // The platform's own answer is not used; the application stays open.
    try {
        JavaPtr<AppMidlet, true> owner = midlet;
        if (!owner)
            return false;
        owner->platformRequest(url);
        return true;
    } catch (java::lang::Exception&) {
        return false;
    }
}
