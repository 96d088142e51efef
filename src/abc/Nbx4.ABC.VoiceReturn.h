#pragma once
// The return of the voice: "$" forces a line end and carries, in an optional "(...)" list, the
// options of the paragraph that it closes.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"

#include <QString>

#include <cstdint>

struct TrecNbx4SymbolReturnPrivateOptions
{
    bool bJustifyHorz = false; // stretch the closed line to the full width
    float IndentValue = 0.0f; // indent of the line; set ("locked") when not zero within 0.01
    float ParagraphGapCoef = 1.0f; // factor of the gap before the next paragraph
    bool bPageBreak = false;
    bool bJustifyVert = false;
    bool bNewSection = false;
    bool bForceColor = false;
    uint32_t Color = 0xFF000000u; // ARGB, used with bForceColor

    void SetToDefault() { *this = TrecNbx4SymbolReturnPrivateOptions(); }
    bool IndentValueIsLocked() const;

    // Default tests, each of the named fields; the colour counts as default while bForceColor is off.
    bool IsDefault_bJustifyHorz() const { return !bJustifyHorz; }
    bool IsDefault_IndentValue() const { return !IndentValueIsLocked(); }
    bool IsDefault_ParagraphGapCoef() const;
    bool IsDefault_bPageBreak() const { return !bPageBreak; }
    bool IsDefault_bJustifyVert() const { return !bJustifyVert; }
    bool IsDefault_bNewSection() const { return !bNewSection; }
    bool IsDefault_Color() const { return !bForceColor; }
    bool IsDefault_Color_Only() const { return !bForceColor; }
    bool IsDefault_bNewSection_Color() const { return IsDefault_bNewSection() && IsDefault_Color(); }
    bool IsDefault_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bJustifyVert() && IsDefault_bNewSection_Color();
    }
    bool IsDefault_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_bPageBreak() && IsDefault_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_ParagraphGapCoef() && IsDefault_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const
    {
        return IsDefault_IndentValue() && IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_All() const
    {
        return IsDefault_bJustifyHorz()
            && IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }

    // The shortest leading list that keeps every field not at its default (empty when all are);
    // bForceColor and Color are written as a pair.
    QString ToABCText() const;
};

struct TrecNbx4SymbolReturn
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TrecNbx4SymbolControlOptions ControlOptions; // not written
    TrecNbx4SymbolReturnPrivateOptions PrivateOptions;

    void SetToDefault() { *this = TrecNbx4SymbolReturn(); }
    // "$" and the private options; with bPad one blank on each side.
    QString ToABCText(bool bPad) const;
};

// A return of the voice; the common header (pitReturn) is its base.
struct TrecNbx4ABCParseInfo_Return : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolReturn Value;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// Reads at the start of ARange; ALast is the last character read (-1 on failure). The options are
// read in record order until one does not read; the return keeps the values read before it.
bool ABC_SymbolReturn_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Return &AInfo, int32_t &ALast);
