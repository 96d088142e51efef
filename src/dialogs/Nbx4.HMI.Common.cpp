#include "Nbx4.HMI.Common.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.GDIPlus.Brush.h"
#include "Nbx4.GDIPlus.FontSubstitution.h"
#include "Nbx4.GDIPlus.Graphics.h"
#include "Nbx4.GDIPlus.Matrix.h"
#include "Nbx4.GDIPlus.Path.h"
#include "Nbx4.GDIPlus.Pen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

TNbx4ModalAnswerer &Answerer()
{
    static TNbx4ModalAnswerer AAnswerer;
    return AAnswerer;
}

// Places every window of the program but the main window as it shows (modal forms, message boxes,
// file dialogs, the tool windows, the quick-start window), whoever opened it and whatever its owner:
// the one road all of them take. Menus, tool tips and other pop-ups place themselves.
class TDialogPlacementFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::Show || !AWatched->isWidgetType()) return false;
        auto *AWindow = static_cast<QWidget *>(AWatched);
        const Qt::WindowType AType = AWindow->windowType();
        if (AWindow->isWindow() && (AType == Qt::Window || AType == Qt::Dialog || AType == Qt::Tool)
            && !AWindow->inherits("QMainWindow"))
            TNbx4HMICommon::PlaceModalForm(AWindow);
        return false;
    }
};

} // namespace

void TNbx4HMICommon::InstallDialogPlacement()
{
    static QPointer<QObject> AFilter;
    if (AFilter || !qApp) return;
    AFilter = new TDialogPlacementFilter(qApp);
    qApp->installEventFilter(AFilter);
}

void TNbx4HMICommon::GeneralSetupForCreatingModalForm(QWidget *AForm)
{
    if (!AForm) return;
    // A dialog frame of fixed size; Qt has no form scaling to turn off (layouts size the controls
    // from the font), so the design resolution needs nothing here.
    AForm->setWindowFlag(Qt::Dialog, true);
    AForm->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    AForm->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (auto *ADialog = qobject_cast<QDialog *>(AForm)) ADialog->setSizeGripEnabled(false);
    QFont AFont(QStringLiteral("Tahoma"));
    QStringList AFamilies {QStringLiteral("Tahoma")};
    AFamilies += GPFontSubstitutes(QStringLiteral("Tahoma"));
    AFamilies += GPFontFallbackFamilies();
    AFont.setFamilies(AFamilies);
    AFont.setPixelSize(11);
    AForm->setFont(AFont);
}

bool TNbx4HMICommon::TryTextToSingle(const QString &AText, float &AValue)
{
    QLocale ALocale = QLocale::c();
    ALocale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool bOk = false;
    const float AResult = ALocale.toFloat(AText.trimmed(), &bOk);
    if (!bOk || !std::isfinite(AResult)) return false;
    AValue = AResult;
    return true;
}

bool TNbx4HMICommon::CheckAllLabledEditsOfForm(QWidget *AForm, const std::vector<QLineEdit *> &ALabeledEdits)
{
    Q_UNUSED(AForm);
    for (QLineEdit *AEdit : ALabeledEdits) {
        if (!AEdit || !AEdit->isEnabled()) continue;
        float AValue = 0.0f;
        if (!TryTextToSingle(AEdit->text(), AValue)) return false;
    }
    return true;
}

float TNbx4HMICommon::Pixel2mm(int32_t ALength_Pixel)
{
    const QScreen *AScreen = QGuiApplication::primaryScreen();
    const double ADpi = AScreen && AScreen->logicalDotsPerInch() > 0 ? AScreen->logicalDotsPerInch() : 96.0;
    return float(ALength_Pixel * 25.4 / ADpi);
}

void TNbx4HMICommon::DrawFontCharToBmp(TNbx4FontUsage AFontUsage, QImage &ABitmap, char16_t AChar,
    const QPoint &APt_LT, TGPColor AColor, float AScale, QRect &ABounds, bool bOnlyCalc)
{
    ABounds = QRect();
    // Measuring needs a device even without a picture.
    QImage AMeasure;
    QImage &ATarget = ABitmap.isNull() ? (AMeasure = QImage(1, 1, QImage::Format_ARGB32_Premultiplied)) : ABitmap;
    QPainter APainter(&ATarget);
    const IGPGraphics AGraphics
        = std::make_shared<TGPGraphics>(&APainter, float(ATarget.logicalDpiX()), float(ATarget.logicalDpiY()));
    const TNbx4CurrGraphicsGuard AGuard(AGraphics, true);

    const TGPPointF W = TRkGDIPlusTransform::DeviceToWorld_Point(AGraphics.get(), float(APt_LT.x()), float(APt_LT.y()));
    TGPGraphicsPath APath;
    const TGPRectF ACharBounds
        = MusicFont_GetTextPath_AtPos_NoCached(AFontUsage, QString(QChar(AChar)), TGPPointF {0.0f, 0.0f}, rpLeftTop, APath);
    TGPMatrix AMatrix;
    AMatrix.Scale(AScale, AScale, MatrixOrderAppend);
    AMatrix.Translate(W.X, W.Y, MatrixOrderAppend);
    const TGPRectF AWorldBounds = GPRectF_FromQRectF(AMatrix.ToQTransform().mapRect(GPRectF_ToQRectF(ACharBounds)));
    ABounds = TRkGDIPlusTransform::WorldToDevice_Rect_VCL(AGraphics.get(), AWorldBounds);
    if (bOnlyCalc || ABitmap.isNull()) return;
    AGraphics->DrawRectangle(TGPPen(GPColor_WithAlpha(GPColor_Make(255, 0, 0, 255), 64), 0.01f), AWorldBounds);
    APath.Transform(AMatrix);
    AGraphics->FillPath(TGPBrush(AColor), APath);
}

int TNbx4HMICommon::ExecuteModal(QDialog *AForm)
{
    if (!AForm) return mrNone;
    if (Answerer()) return Answerer()(AForm);
    InstallDialogPlacement();
    return AForm->exec();
}

QRect TNbx4HMICommon::KeepInside(const QRect &ARect, const QRect &AArea)
{
    QRect R = ARect;
    if (R.right() > AArea.right()) R.moveRight(AArea.right());
    if (R.bottom() > AArea.bottom()) R.moveBottom(AArea.bottom());
    if (R.left() < AArea.left()) R.moveLeft(AArea.left());
    if (R.top() < AArea.top()) R.moveTop(AArea.top());
    return R;
}

void TNbx4HMICommon::PlaceModalForm(QWidget *AForm)
{
    if (!AForm) return;
    if (!AForm->testAttribute(Qt::WA_Resized)) AForm->adjustSize();
    // The window made now, so that its frame is known wherever the platform knows it before showing;
    // else the frame it will have (a window manager frames it only once it shows).
    AForm->winId();
    // The main window: the one the active window belongs to (a tool window, such as the floating
    // tool, belongs to the window that owns it); when a dialog is active, the program's main window.
    QWidget *AMain = QApplication::activeWindow();
    while (AMain && AMain->parentWidget()) AMain = AMain->parentWidget()->window();
    if (AMain && !AMain->inherits("QMainWindow"))
        for (QWidget *ATop : QApplication::topLevelWidgets())
            if (ATop->isVisible() && ATop->inherits("QMainWindow")) {
                AMain = ATop;
                break;
            }
    // Over the main window unless the form's own code placed it.
    const QPoint ADefault = !AForm->testAttribute(Qt::WA_Moved) && AMain && AMain != AForm
        ? AMain->frameGeometry().center() - QRect(QPoint(), FrameSize(AForm)).center()
        : AForm->pos();
    PlaceWindow(AForm, std::nullopt, ADefault);
}

QSize TNbx4HMICommon::FrameSize(const QWidget *AWindow)
{
    if (!AWindow) return {};
    if (AWindow->frameGeometry().size() != AWindow->size()) return AWindow->frameGeometry().size();
    return AWindow->size().grownBy(FrameMargins(AWindow));
}

namespace
{
// The available area of the screen that holds ARect's centre, else of AWindow's screen, else of the
// first screen; empty without a screen.
QRect AvailableAreaAt(const QWidget *AWindow, const QRect &ARect)
{
    const QScreen *AScreen = QGuiApplication::screenAt(ARect.center());
    if (!AScreen && AWindow) AScreen = AWindow->screen();
    if (!AScreen) AScreen = QGuiApplication::primaryScreen();
    return AScreen ? AScreen->availableGeometry() : QRect();
}
}

bool TNbx4HMICommon::FrameFitsAt(const QWidget *AWindow, const QPoint &AFramePos)
{
    return FrameFitsAt(AWindow, AFramePos, FrameSize(AWindow));
}

bool TNbx4HMICommon::FrameFitsAt(const QWidget *AWindow, const QPoint &AFramePos, const QSize &AFrameSize)
{
    const QRect AFrame(AFramePos, AFrameSize);
    return AvailableAreaAt(AWindow, AFrame).contains(AFrame);
}

QPoint TNbx4HMICommon::PlaceWindow(QWidget *AWindow, const std::optional<QPoint> &AKept, const QPoint &ADefault)
{
    if (!AWindow) return ADefault;
    const bool bKept = AKept && FrameFitsAt(AWindow, *AKept);
    QRect AFrame(bKept ? *AKept : ADefault, FrameSize(AWindow));
    if (!bKept)
        if (const QRect AArea = AvailableAreaAt(AWindow, AFrame); !AArea.isEmpty()) AFrame = KeepInside(AFrame, AArea);
    // A window not on the screen is moved even where it stands already, so that it counts as placed
    // (a dialog not placed is centred over its owner when shown).
    const QWindow *AHandle = AWindow->windowHandle();
    if (!AWindow->isVisible()) {
        // Hidden: its place is its frame's, for when it shows.
        AWindow->move(AFrame.topLeft());
    } else if (!AHandle || !AHandle->isVisible()) {
        // About to show. A place given while it was hidden stands: its frame goes there.
        if (AWindow->testAttribute(Qt::WA_Moved) && AFrame.topLeft() == AWindow->pos()) return AFrame.topLeft();
        // Else, not framed yet, the window manager keeps the client where it is asked to be and
        // frames it around it, so the client goes inside the frame it will have (a window framed
        // before has its frame's offset added by the move itself).
        const QMargins AMargins = FrameMargins(AWindow);
        AWindow->move(AFrame.topLeft() + QPoint(AMargins.left(), AMargins.top())
            - (AWindow->geometry().topLeft() - AWindow->pos()));
    } else if (AFrame.topLeft() != AWindow->frameGeometry().topLeft())
        MoveFrameTo(AWindow, AFrame.topLeft());
    return AFrame.topLeft();
}

void TNbx4HMICommon::MoveFrameTo(QWidget *AWindow, const QPoint &AFramePos)
{
    if (!AWindow) return;
    QWindow *AHandle = AWindow->windowHandle();
    if (AHandle && AWindow->testAttribute(Qt::WA_WState_Created)) {
        AWindow->setAttribute(Qt::WA_Moved);
        AHandle->setFramePosition(AFramePos);
    } else
        AWindow->move(AFramePos); // placed with its frame when it is made
}

QMargins TNbx4HMICommon::FrameMargins(const QWidget *AWindow)
{
    // A window without a frame gets none.
    if (AWindow && AWindow->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    const auto Own = [](const QWidget *W) {
        const QWindow *AHandle = W && W->testAttribute(Qt::WA_WState_Created) ? W->windowHandle() : nullptr;
        return AHandle ? AHandle->frameMargins() : QMargins();
    };
    if (const QMargins AMargins = Own(AWindow); !AMargins.isNull()) return AMargins;
    if (const QMargins AMargins = Own(QApplication::activeWindow()); !AMargins.isNull()) return AMargins;
    for (const QWidget *ATop : QApplication::topLevelWidgets())
        if (const QMargins AMargins = Own(ATop); !AMargins.isNull()) return AMargins;
    return {};
}

void TNbx4HMICommon::SetModalAnswerer(TNbx4ModalAnswerer AAnswerer)
{
    Answerer() = std::move(AAnswerer);
}

QLabel *TNbx4HMICommon::AddLabel(QWidget *AParent, const QString &ACaption, int x, int y, int w)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    ALabel->setGeometry(x, y, w, 24);
    return ALabel;
}

int TNbx4HMICommon::GroupContentsTop(QWidget *AGroup)
{
    AGroup->ensurePolished();
    return AGroup->contentsMargins().top();
}

int TNbx4HMICommon::GroupContentsBottomMargin(QWidget *AGroup)
{
    AGroup->ensurePolished();
    return AGroup->contentsMargins().bottom();
}

QLineEdit *TNbx4HMICommon::AddEdit(QWidget *AParent, const char *AName, int x, int y, int w)
{
    auto *AEdit = new QLineEdit(AParent);
    AEdit->setObjectName(QString::fromLatin1(AName));
    AEdit->setGeometry(x, y, w, 24);
    return AEdit;
}

QCheckBox *TNbx4HMICommon::AddCheck(QWidget *AParent, const char *AName, const QString &ACaption, int x, int y, int w)
{
    auto *ACheck = new QCheckBox(ACaption, AParent);
    ACheck->setObjectName(QString::fromLatin1(AName));
    ACheck->setGeometry(x, y, w, 24);
    return ACheck;
}
