#pragma once
// The further CA files an exchange trusts beside the system's certificates: the one set for tests, then those
// the environment names (CURL_CA_BUNDLE, SSL_CERT_FILE). Naming them costs no file access; each is read only
// when a TLS connection is made, and only as a regular file of a bounded size, so a variable that names a
// directory, a device or a FIFO, or a file no bundle of certificates could be, fails TLS with its reason and
// never touches plain http.
#include <cstddef>
#include <string>
#include <vector>

namespace javax::microedition::io {

struct CaFile {
    std::string path;
    std::string namedBy; // the variable, or "setExtraCaFile"

    // "the CA file PATH named by VARIABLE": how every line about it begins.
    std::string said() const { return "the CA file " + path + " named by " + namedBy; }
};

// The system's bundle is some 200 KiB; twenty times that is no bundle of certificates.
constexpr size_t MAX_CA_FILE_BYTES = 4 << 20;

// The named files, each once, in the order above. Any thread.
std::vector<CaFile> namedCaFiles();
// The file set for tests; empty adds none.
void setTestCaFile(const std::string& path);

// The file's bytes: false, with a line saying why (naming the file and the variable), when it is no regular
// file, cannot be opened or read, or holds more than MAX_CA_FILE_BYTES. Never waits on a FIFO or device.
bool readCaFile(const CaFile& file, std::string& bytes, std::string& error);

} // namespace javax::microedition::io
