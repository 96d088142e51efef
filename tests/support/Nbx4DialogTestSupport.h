#pragma once
// Helpers of the dialog tests: modal forms driven offscreen, and a picture's ink.

#include "Nbx4.HMI.Common.h"

#include <QDialog>
#include <QImage>

#include <functional>

// Whether a picture holds any pixel that is not opaque white.
inline bool Nbx4HasInk(const QImage &APicture)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) return true;
    return false;
}

// Every modal form the code runs from now on is shown offscreen and handed to ADrive; its modal
// result is the form's own. The caller resets the answerer (SetModalAnswerer(nullptr)) when done.
template <class TForm>
void Nbx4DriveModalForms(const std::function<void(TForm &)> &ADrive)
{
    TNbx4HMICommon::SetModalAnswerer([ADrive](QDialog *AForm) {
        AForm->show();
        ADrive(*static_cast<TForm *>(AForm));
        return AForm->result();
    });
}
