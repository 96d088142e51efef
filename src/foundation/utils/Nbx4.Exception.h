#pragma once
// The one exception type for programming faults (broken preconditions only a bug can cause).
// Bad input is never reported this way.

#include <stdexcept>
#include <string>

class ENbx4Error : public std::logic_error
{
public:
    explicit ENbx4Error(const std::string &AMessage);
};
