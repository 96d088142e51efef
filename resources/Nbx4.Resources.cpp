#include "Nbx4.Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the generated registration function, so it must be used at global scope.
static bool RegisterCompiledResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(manual);
    return true;
}

void Nbx4_InitResources()
{
    static const bool bRegistered = RegisterCompiledResources();
    (void)bRegistered;
}
