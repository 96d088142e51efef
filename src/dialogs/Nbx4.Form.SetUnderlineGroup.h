#pragma once
// The beam-grouping dialog: the eighth-note count of each beam group of a measure of a special
// meter, from one of fourteen patterns, previewed as a bar of eighths and sixteenths beamed so.

#include "Nbx4.Form.Modal.h"

#include <QString>

#include <cstdint>
#include <vector>

class TRkImage;
class TRkRadioGroup;

// The pattern of a radio-group entry (0 .. 13); empty for any other index.
std::vector<int32_t> GetUnderlineGroupPattern(int32_t AIndex);
// The entry of a pattern: two or three counts match a row exactly, four or more all 1, 2, 3 or 4
// give 0, 1, 2 or 3; anything else 255.
int32_t FindUnderlineGroupPattern(const std::vector<int32_t> &AUnderlineGroup);

struct TrecNbx4FormInfo_SetUnderlineGroup
{
    std::vector<int32_t> AUnderlineGroup = GetUnderlineGroupPattern(0);

    void SetToDefault() { AUnderlineGroup = GetUnderlineGroupPattern(0); }
};

class TFormNbx4SetUnderlineGroup : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormNbx4SetUnderlineGroup(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_SetUnderlineGroup &AInfo);
    // The pattern of the chosen entry; an empty one when none is chosen.
    void GetInfoFromHMI(TrecNbx4FormInfo_SetUnderlineGroup &AInfo) const;

    // The preview's voice for an entry: four eighths and six sixteenths of drum notes, each with the
    // option that joins it to the next note's beam or ends its beam group; empty for no entry.
    static QString PreviewABCText(int32_t AIndex);

    TRkRadioGroup *rdgPattern = nullptr; // "拍子"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
};

bool ExecuteSetUnderlineGroup(TrecNbx4FormInfo_SetUnderlineGroup &AInfo);
