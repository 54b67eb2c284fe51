#pragma once

#include "Bytes.h"
#include "Content.h"

namespace bundle {

struct Topic {
    std::string name;
    std::vector<std::string> subsections;
};

// "topics.dat": exactly 14 entries of writeUTF name, s32 count, count x writeUTF subsection name.
Bytes encodeTopics(const std::vector<Topic>& topics);
std::vector<Topic> decodeTopics(const Bytes& bytes); // exactly 14 entries and nothing after them

struct DbRecord {
    std::string question, right, wrong1, wrong2, explanation;
};

// Question database: u16 count, then per record u16 length + question, four times u8 length + text.
Bytes encodeDatabase(const std::vector<Question>& questions);
std::vector<DbRecord> decodeDatabase(const Bytes& bytes); // parses exactly to the end

std::string databaseName(int category, int subsection); // "cdb3_0.dat"
constexpr const char* kTestPoolName = "shuffle_db.dat";
constexpr const char* kTopicsName = "topics.dat";

} // namespace bundle
