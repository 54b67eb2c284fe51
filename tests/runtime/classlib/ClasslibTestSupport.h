/*
 * FileRoots ties one temporary folder to the library's two path settings: the constructor creates
 * bundle and data inside a fresh mkdtemp folder and passes them to setAppPathIs and setSavePathIs,
 * and the destructor sets both paths back to empty before deleting the tree. So a test's file
 * roots exist only while its FileRoots object lives. The other helpers copy between initializer
 * lists or vectors and the Java array and string types, treating bytes as unsigned on the way out.
 */
#pragma once
// Small helpers for the class-library tests: byte arrays from lists, strings from UTF-16 units, and a
// temporary bundle and data directory recorded as the two file roots for the life of a test.
#include "JArray.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace classlibtest {

inline JavaPtr<JArray<signed char>> bytes(std::initializer_list<int> values)
{
    // Values are cast to signed char, so 0xFF is stored as -1 and comes back as 255 through
    // unsignedBytes.
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        a->data[i++] = static_cast<signed char>(v);
    return a;
}

inline std::vector<int> unsignedBytes(const JavaPtr<JArray<signed char>>& a)
{
    std::vector<int> out;
    // The cast to unsigned char maps the stored -128..127 back to 0..255.
    for (int i = 0; i < a->length; ++i)
        out.push_back(static_cast<unsigned char>(a->data[i]));
    return out;
}

inline JavaPtr<java::lang::String> units(std::initializer_list<unsigned short> values)
{
    std::vector<unsigned short> v(values);
    return new java::lang::String(v.data(), static_cast<int>(v.size()));
}

inline std::vector<unsigned short> unitsOf(const JavaPtr<java::lang::String>& s)
{
    // Copies exactly count units starting at units.
    return std::vector<unsigned short>(s->units, s->units + s->count);
}

// A null string prints as <null>, so a failed expectation still shows something readable.
inline std::string text(const JavaPtr<java::lang::String>& s) { return s ? std::string(s->val()) : "<null>"; }

// A fresh bundle and data directory under one temporary folder; both are removed at the end.
class FileRoots {
public:
    FileRoots()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated
        // copy of the pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "classlib-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back(0);
        m_root = mkdtemp(buffer.data());
        std::filesystem::create_directory(bundle());
        std::filesystem::create_directory(data());
        setAppPathIs(bundle().c_str());
        setSavePathIs(data().c_str());
    }
    ~FileRoots()
    {
        // The paths are cleared first, so nothing is left pointing at folders about to be deleted.
        setAppPathIs("");
        setSavePathIs("");
        std::error_code ec;
        // Owner rights are restored before removal so folders a test made unreadable can still be
        // deleted; the error_code forms keep the destructor from throwing.
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_root, ec);
    }
    // Not copyable, so only one object resets the paths and removes the folder.
    FileRoots(const FileRoots&) = delete;
    FileRoots& operator=(const FileRoots&) = delete;

    std::string root() const { return m_root; }
    std::string bundle() const { return m_root + "/bundle"; }
    std::string data() const { return m_root + "/data"; }

    static void writeFile(const std::string& path, const std::string& content)
    {
        // The temporary stream truncates the file, writes in binary and closes when the statement
        // ends.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_root;
};

} // namespace classlibtest
