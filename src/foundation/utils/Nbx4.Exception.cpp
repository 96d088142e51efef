/*
 * Builds the fault exception and turns a caught one into user text by rethrowing it into handlers
 * ordered by type.
 */
#include "Nbx4.Exception.h"

#include <new>

ENbx4Error::ENbx4Error(const std::string &AMessage)
    : std::logic_error(AMessage)
{
}

QString Nbx4_ExceptionText(const std::exception_ptr &AException)
{
    try {
        // AException must not be null here.
        std::rethrow_exception(AException);
    } catch (const std::bad_alloc &) {
        // "std::bad_alloc" would tell the user nothing.
        return QStringLiteral("内存不足");
    } catch (const std::exception &E) {
        return QString::fromUtf8(E.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}
