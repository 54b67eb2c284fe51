#pragma once
// Polls until a condition another thread brings about holds. The limit is generous and only stops a hung test;
// it is not a timing check.
#include <chrono>
#include <functional>

namespace testsupport {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace testsupport
