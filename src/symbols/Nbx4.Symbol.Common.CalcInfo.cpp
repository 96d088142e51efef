/*
 * Resets, shifts and unites the layout results kept with each symbol. The groups of attached
 * symbols collect indexes and bounds, and Update_Bounds_Total folds those bounds into the symbol's
 * own. It reads whatever the fields hold at that moment, so Bounds_Self, the group bounds and the
 * two lyric extras must be up to date before it runs.
 */
#include "Nbx4.Symbol.Common.CalcInfo.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Geometry.h"

#include <algorithm>

void TrecNbx4CalcInfo_BoundsInfo::MyOffset(const TGPPointF &AOffset)
{
    Black.Offset(AOffset);
    Layout.Offset(AOffset);
}

void TrecNbx4CalcInfo_BoundsInfo::MyOffsetY(float AOffsetY)
{
    Black.Offset(0.0f, AOffsetY);
    Layout.Offset(0.0f, AOffsetY);
}

void TrecNbx4CalcInfo_BoundsInfo::MyUnion(const TrecNbx4CalcInfo_BoundsInfo &AValue, bool bNoHorz, bool bNoVert)
{
    GPRectF_Merge(Black, AValue.Black, bNoHorz, bNoVert);
    GPRectF_Merge(Layout, AValue.Layout, bNoHorz, bNoVert);
}

void TrecNbx4CalcInfo_AttachmentsInfoItem::SetToDefault()
{
    AttachIndexArray.clear();
    Bounds.SetToDefault();
}

void TrecNbx4CalcInfo_AttachmentsInfo::SetToDefault()
{
    Lyrics.SetToDefault();
    Articulations.SetToDefault();
    Arcs.SetToDefault();
    FangZis.SetToDefault();
    Attachments.SetToDefault();
}

TNbx4IntegerArray TrecNbx4CalcInfo_AttachmentsInfo::GetAllAttachIndexArray() const
{
    TNbx4IntegerArray Result;
    for (const TrecNbx4CalcInfo_AttachmentsInfoItem *Item : {&Lyrics, &Articulations, &Arcs, &FangZis, &Attachments})
        Result.insert(Result.end(), Item->AttachIndexArray.begin(), Item->AttachIndexArray.end());
    return Result;
}

// Leaves SectionLyrics_VerseBufferPos as it was, so that field means something only while aType is
// spwabtSectionLyrics.
void TrecNbx4CalcInfo_SymboABCTextInfo::InitializeForVoice(int32_t AVoiceBufferIndex)
{
    aType = spwabtSectionVoice;
    BufferIndex = AVoiceBufferIndex;
}

void TrecNbx4CalcInfo_SymboABCTextInfo::InitializeForLyrics(int32_t APrefixIndex, int32_t AIndexWithinPrefix)
{
    aType = spwabtSectionLyrics;
    BufferIndex = APrefixIndex;
    SectionLyrics_VerseBufferPos = AIndexWithinPrefix;
}

void TrecNbx4CalcInfo_SymboABCTextInfo::InitializeForAttachments(int32_t AAttachmentsBufferIndex)
{
    aType = spwabtSectionAttachments;
    BufferIndex = AAttachmentsBufferIndex;
}

void TrecNbx4CalcInfo_SymboABCTextInfo::InitializeForPage(int32_t APageBufferIndex)
{
    aType = spwabtSectionPage;
    BufferIndex = APageBufferIndex;
}

void TrecNbx4SymbolCalcInfo::SetToDefault()
{
    MidiNotes.clear();
    Arc.SetToDefault();
    DV.SetToDefault();
    InfoWhenAsAttachSymbol.SetToDefault();
    AttachmentsInfo.SetToDefault();
    Bounds_Self.SetToDefault();
    Bounds_Total.SetToDefault();
    ExtraBoundsForLyric_Left = 0.0f;
    ExtraBoundsForLyric_Right = 0.0f;
    bIsLyricVerseStart = false;
    // Only the type is cleared. BufferIndex keeps its old value, so a reader has to check aType
    // first.
    SymbolABCTextInfo.SetToInvalid();
}

float TrecNbx4SymbolCalcInfo::GetArticulationsTop() const
{
    return std::min(Bounds_Self.Layout.GetTop(), AttachmentsInfo.Articulations.Bounds.Layout.GetTop());
}

float TrecNbx4SymbolCalcInfo::GetArcsTop() const
{
    return std::min(GetArticulationsTop(), AttachmentsInfo.Arcs.Bounds.Layout.GetTop());
}

// Starts again from Bounds_Self on each call, so repeated calls do not pile up earlier unions or
// lyric extras.
void TrecNbx4SymbolCalcInfo::Update_Bounds_Total(bool bLyricOcupy, bool bIsReturn)
{
    Bounds_Total = Bounds_Self;
    if (bIsReturn) {
        const float Height = DocOptions_CoefYToLength(0.8f);
        // Y grows downwards: with a height of 4 the layout box runs from -4 to 0. Its X and width,
        // and the whole Black box, stay those of the symbol.
        Bounds_Total.Layout.Y = -Height;
        Bounds_Total.Layout.Height = Height;
    }
    // Most symbols carry few kinds of attachments: a kind without bounds adds nothing to the union.
    const auto HasArea = [](const TrecNbx4CalcInfo_BoundsInfo &ABounds) {
        // Area in either rectangle is enough to count, so a group with layout room but no ink
        // still takes part.
        return !ABounds.Black.IsEmptyArea() || !ABounds.Layout.IsEmptyArea();
    };
    for (const TrecNbx4CalcInfo_AttachmentsInfoItem *Item :
        {&AttachmentsInfo.Articulations, &AttachmentsInfo.Arcs, &AttachmentsInfo.FangZis, &AttachmentsInfo.Attachments})
        if (HasArea(Item->Bounds)) Bounds_Total.MyUnion(Item->Bounds, false, false);
    if (HasArea(AttachmentsInfo.Lyrics.Bounds)) Bounds_Total.MyUnion(AttachmentsInfo.Lyrics.Bounds, !bLyricOcupy, false);

    // The extras go on after the unions, measured from the united edges: a left edge at -1 with an
    // extra of 2 moves to -3. They apply whatever bLyricOcupy says.
    if (ExtraBoundsForLyric_Left != 0.0f) {
        GPRectF_SetLeft(Bounds_Total.Black, Bounds_Total.Black.GetLeft() - ExtraBoundsForLyric_Left);
        GPRectF_SetLeft(Bounds_Total.Layout, Bounds_Total.Layout.GetLeft() - ExtraBoundsForLyric_Left);
    }
    if (ExtraBoundsForLyric_Right != 0.0f) {
        GPRectF_SetRight(Bounds_Total.Black, Bounds_Total.Black.GetRight() + ExtraBoundsForLyric_Right);
        GPRectF_SetRight(Bounds_Total.Layout, Bounds_Total.Layout.GetRight() + ExtraBoundsForLyric_Right);
    }
}
