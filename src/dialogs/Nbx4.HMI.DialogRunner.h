#pragma once
// The runner of a dialog whose form is not built yet: its Execute function hands the info record to
// the runner installed for that record type (a test's stand-in, or the form once it exists) and
// answers as the dialog would, True on OK with the record filled. Without a runner the dialog
// answers Cancel, so its command changes nothing.

#include <functional>

template <class TInfo>
struct TNbx4DialogRunner
{
    static inline std::function<bool(TInfo &AInfo)> Run;
};

template <class TInfo>
bool Nbx4RunDialog(TInfo &AInfo)
{
    const std::function<bool(TInfo &)> ARun = TNbx4DialogRunner<TInfo>::Run;
    return ARun && ARun(AInfo);
}

// Whether a runner is installed for the record type. A dialog whose form is built still lets an
// installed runner answer in the form's place, so callers tested through a stand-in keep working.
template <class TInfo>
bool Nbx4DialogRunnerInstalled()
{
    return bool(TNbx4DialogRunner<TInfo>::Run);
}

// Installs (or, with an empty function, removes) the runner of a record type.
template <class TInfo>
void Nbx4SetDialogRunner(std::function<bool(TInfo &AInfo)> ARun)
{
    TNbx4DialogRunner<TInfo>::Run = std::move(ARun);
}
