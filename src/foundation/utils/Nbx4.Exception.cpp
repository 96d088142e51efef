#include "Nbx4.Exception.h"

ENbx4Error::ENbx4Error(const std::string &AMessage)
    : std::logic_error(AMessage)
{
}
