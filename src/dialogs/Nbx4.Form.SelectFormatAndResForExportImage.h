#pragma once
// The format and resolution of a picture export: which file format the pages are written in and at
// how many dots per inch. The dialog shows the pixel size of one page at the chosen resolution.

#include "Nbx4.Form.Modal.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class TRkRadioGroup;

// The resolution of the pictures and the page they show.
struct TrecNbx4ExportImageRes
{
    uint8_t ResType = 1; // 0: 96 DPI, 1: 150 DPI, 2: 300 DPI, 3: 600 DPI, 4: custom
    float CustomDPI = 72; // the custom resolution, 72 to 1200
    float PageWidth = 210; // mm
    float PageHeight = 297; // mm

    // The dots per inch of the resolution type: 96, 150, 300, 600 or the custom value; 72 for any
    // other type.
    float GetDPI() const;
};

struct TrecNbx4FormInfo_SelectFormatAndResForExportImage
{
    // 0 "png", 1 "透明png" (transparent ground), 2 "gif", 3 "jpg", 4 "bmp", 5 "tif".
    int32_t FileFormat = 0;
    TrecNbx4ExportImageRes Res;

    // Format png, 150 DPI, custom 72 DPI, a page of 210 x 297 mm.
    void SetToDefault() { *this = TrecNbx4FormInfo_SelectFormatAndResForExportImage(); }
};

// The lowest and highest custom resolution.
inline constexpr float Nbx4ExportImage_MinDPI = 72;
inline constexpr float Nbx4ExportImage_MaxDPI = 1200;

class TNbx4FormSelectFormatAndResForExportImage : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormSelectFormatAndResForExportImage(QWidget *AParent = nullptr);

    // The controls from the record without running their change handlers, then the pixel size.
    void SetHMIFromInfo(const TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo);
    // Format, resolution type, the custom DPI held within 72..1200, and the page size as filled.
    void GetInfoFromHMI(TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo);

    TRkRadioGroup *rgFileFormat = nullptr; // "文件格式"
    TRkRadioGroup *rgRes = nullptr; // in the group "分辨率"
    QLabel *lblCustomDPI = nullptr; // "自定义分辨率(72--1200)："
    QLineEdit *edtCustomDPI = nullptr;
    QLabel *lblPixelSize = nullptr; // "像素大小：%d x %d"

protected:
    // OK needs a resolution choice.
    bool Check() override;

private:
    // The resolution the controls show: the custom text read as 0 when it does not parse, then held
    // within 72..1200.
    TrecNbx4ExportImageRes ResFromHMI() const;
    // The custom edit enabled only for "自定义", and the pixel size shown.
    void UpdatePixelSize();

    float FPageWidth = 210;
    float FPageHeight = 297;
};

// Runs the dialog on the record; True on OK, with the record read back.
bool ExecuteSelectFormatAndResForExportImage(TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo);
