#pragma once
// The one exception type for programming faults (broken preconditions only a bug can cause).
// Bad input is never reported this way.

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

class ENbx4Error : public std::logic_error
{
public:
    explicit ENbx4Error(const std::string &AMessage);
};

// The message of a caught exception, for the user: its own text, or "未知错误" when it has none.
QString Nbx4_ExceptionText(const std::exception_ptr &AException);
