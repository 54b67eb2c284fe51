#pragma once

#include "EngineReaders.h"
#include "TextChecks.h"

#include <string>
#include <vector>

namespace bundle {

// Texts checked as the quiz shows them: every character looked up in the main font loaded by the engine, the
// text broken into lines by the engine's splitter with the engine's metrics at the width the quiz splits at,
// and the lines measured against their box. Both resolutions; appends "where: fault".
class EngineTextChecker {
public:
    explicit EngineTextChecker(EngineReaders& readers);

    void check(TextPlace place, const JavaPtr<java::lang::String>& text, const std::string& where,
        std::vector<std::string>& faults);
    // A literal the code draws on one line in a known width (low-resolution pixels).
    void checkLiteral(const std::string& utf8, int width, std::vector<std::string>& faults);

private:
    // The first character of text that the main font lacks, or -1.
    int missingCharacter(const java::lang::String& text);

    EngineReaders& m_readers;
};

} // namespace bundle
