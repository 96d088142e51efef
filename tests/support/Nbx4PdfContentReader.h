#pragma once
// Reads back what the pages of a PDF written by Qt's PDF writer paint, for tests: every page's
// content stream inflated and run through a small interpreter of the path, state and colour
// operators the writer uses. Each fill, stroke, clip and image comes out with its points in the
// page's default space (points), its colour, and for strokes the line width and dashes in points,
// so that two files written at different resolutions or with different state changes compare.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QTransform>

#include <cmath>
#include <string>
#include <vector>

struct TPdfPaint
{
    QByteArray Op; // f, f*, S, B, B*, W n, W* n, Do
    std::vector<QPointF> Points; // every point of the path, in page points
    std::vector<double> Color; // the fill colour, or the stroke colour of S
    double LineWidth = 0; // S, B: in page points (0: the thinnest line)
    std::vector<double> Dash; // S, B: the steps in page points
    bool bWholeNumbers = true; // every coordinate of the path was written as a whole number
};

struct TPdfContent
{
    std::vector<std::vector<TPdfPaint>> Pages; // in the order the streams stand in the file
    qsizetype ContentBytes = 0; // the page streams inflated
};

namespace Nbx4PdfContentDetail {

// A Flate stream's bytes inflated (qUncompress wants the length first; it grows a short guess).
inline QByteArray Inflate(const QByteArray &ARaw)
{
    QByteArray Framed(4, '\0');
    const quint32 Guess = quint32(ARaw.size()) * 8u + 64u;
    for (int i = 0; i < 4; ++i) Framed[i] = char((Guess >> (24 - 8 * i)) & 0xFF);
    return qUncompress(Framed + ARaw);
}

struct TState
{
    QTransform Ctm;
    double LineWidth = 1;
    std::vector<double> Dash;
    std::vector<double> FillColor {0, 0, 0};
    std::vector<double> StrokeColor {0, 0, 0};
};

inline double Scale(const QTransform &T)
{
    return std::sqrt(std::fabs(T.determinant()));
}

inline std::vector<TPdfPaint> RunPage(const QByteArray &AText)
{
    QByteArray Spaced = AText;
    Spaced.replace('[', " [ ").replace(']', " ] ");
    std::vector<TPdfPaint> Paints;
    std::vector<TState> Stack;
    TState S;
    std::vector<QByteArray> Operands;
    std::vector<QPointF> Path;
    bool bWhole = true;
    const auto Num = [&Operands](size_t AFromEnd) { return Operands[Operands.size() - AFromEnd].toDouble(); };
    const auto AddPoints = [&](int ACount) {
        for (int k = ACount; k >= 1; --k) {
            const QByteArray &X = Operands[Operands.size() - 2 * k], &Y = Operands[Operands.size() - 2 * k + 1];
            if (X.contains('.') || Y.contains('.')) bWhole = false;
            Path.push_back(S.Ctm.map(QPointF(X.toDouble(), Y.toDouble())));
        }
    };
    const auto Emit = [&](const QByteArray &AOp, bool bStroke) {
        TPdfPaint P;
        P.Op = AOp;
        P.Points = Path;
        P.bWholeNumbers = bWhole;
        P.Color = bStroke ? S.StrokeColor : S.FillColor;
        if (bStroke) {
            P.LineWidth = S.LineWidth * Scale(S.Ctm);
            for (double D : S.Dash) P.Dash.push_back(D * Scale(S.Ctm));
        }
        Paints.push_back(std::move(P));
        Path.clear();
        bWhole = true;
    };
    QByteArray Pending; // W or W*, waiting for its n
    for (const QByteArray &Token : Spaced.simplified().split(' ')) {
        if (Token.isEmpty()) continue;
        const char C = Token.at(0);
        if ((C >= '0' && C <= '9') || C == '-' || C == '.' || C == '/' || C == '[' || C == ']') {
            Operands.push_back(Token);
            continue;
        }
        if (Token == "q") {
            Stack.push_back(S);
        } else if (Token == "Q") {
            if (!Stack.empty()) S = Stack.back(), Stack.pop_back();
        } else if (Token == "cm") {
            const QTransform M(Num(6), Num(5), Num(4), Num(3), Num(2), Num(1));
            S.Ctm = M * S.Ctm;
        } else if (Token == "m" || Token == "l") {
            AddPoints(1);
        } else if (Token == "c") {
            AddPoints(3);
        } else if (Token == "re") {
            const double X = Num(4), Y = Num(3), W = Num(2), H = Num(1);
            for (const QPointF &P : {QPointF(X, Y), QPointF(X + W, Y), QPointF(X + W, Y + H), QPointF(X, Y + H)})
                Path.push_back(S.Ctm.map(P));
        } else if (Token == "w") {
            S.LineWidth = Num(1);
        } else if (Token == "d") {
            S.Dash.clear();
            bool bIn = false;
            for (const QByteArray &O : Operands) {
                if (O == "[") bIn = true;
                else if (O == "]") bIn = false;
                else if (bIn) S.Dash.push_back(O.toDouble());
            }
        } else if (Token == "scn" || Token == "SCN") {
            std::vector<double> Color;
            for (const QByteArray &O : Operands)
                if (O.at(0) != '/') Color.push_back(O.toDouble());
            (Token == "scn" ? S.FillColor : S.StrokeColor) = Color;
        } else if (Token == "f" || Token == "f*" || Token == "B" || Token == "B*") {
            Emit(Token, Token.startsWith('B'));
        } else if (Token == "S") {
            Emit(Token, true);
        } else if (Token == "W" || Token == "W*") {
            Pending = Token;
        } else if (Token == "n") {
            if (!Pending.isEmpty()) Emit(Pending + " n", false);
            Path.clear();
            Pending.clear();
        } else if (Token == "Do") {
            Path = {S.Ctm.map(QPointF(0, 0)), S.Ctm.map(QPointF(1, 1))};
            Emit(Token, false);
        }
        Operands.clear();
    }
    return Paints;
}

} // namespace Nbx4PdfContentDetail

// The pages of a PDF file: every stream without a subtype (images, fonts and metadata have one).
inline TPdfContent ReadPdfContent(const QByteArray &APdf)
{
    TPdfContent Content;
    for (qsizetype At = APdf.indexOf("stream\n"); At >= 0; At = APdf.indexOf("stream\n", At + 1)) {
        if (At >= 3 && APdf.mid(At - 3, 3) == "end") continue;
        const qsizetype DictStart = APdf.lastIndexOf("<<", At);
        if (DictStart < 0 || APdf.mid(DictStart, At - DictStart).contains("/Subtype")) continue;
        const qsizetype End = APdf.indexOf("endstream", At);
        if (End < 0) break;
        const QByteArray Text = Nbx4PdfContentDetail::Inflate(APdf.mid(At + 7, End - At - 7));
        Content.ContentBytes += Text.size();
        Content.Pages.push_back(Nbx4PdfContentDetail::RunPage(Text));
    }
    return Content;
}

// The first difference between what two files paint, or empty when they paint the same: pages,
// paints, operators, colours, widths and dashes, and every point within ATolerance points.
inline std::string PdfContentDifference(const TPdfContent &A, const TPdfContent &B, double ATolerance)
{
    const auto Near = [ATolerance](double X, double Y) { return std::fabs(X - Y) <= ATolerance; };
    if (A.Pages.size() != B.Pages.size())
        return "pages " + std::to_string(A.Pages.size()) + " / " + std::to_string(B.Pages.size());
    for (size_t Page = 0; Page < A.Pages.size(); ++Page) {
        const std::vector<TPdfPaint> &PA = A.Pages[Page], &PB = B.Pages[Page];
        const std::string Where = "page " + std::to_string(Page);
        if (PA.size() != PB.size())
            return Where + ": paints " + std::to_string(PA.size()) + " / " + std::to_string(PB.size());
        for (size_t i = 0; i < PA.size(); ++i) {
            const TPdfPaint &X = PA[i], &Y = PB[i];
            const std::string At = Where + " paint " + std::to_string(i) + " (" + X.Op.toStdString() + "): ";
            if (X.Op != Y.Op) return At + "operator " + Y.Op.toStdString();
            if (X.Color != Y.Color) return At + "colour";
            if (X.Points.size() != Y.Points.size()) return At + "point count";
            for (size_t k = 0; k < X.Points.size(); ++k)
                if (!Near(X.Points[k].x(), Y.Points[k].x()) || !Near(X.Points[k].y(), Y.Points[k].y()))
                    return At + "point " + std::to_string(k) + " (" + std::to_string(X.Points[k].x()) + ", "
                        + std::to_string(X.Points[k].y()) + ") / (" + std::to_string(Y.Points[k].x()) + ", "
                        + std::to_string(Y.Points[k].y()) + ")";
            if (std::fabs(X.LineWidth - Y.LineWidth) > 1e-6) return At + "line width";
            if (X.Dash.size() != Y.Dash.size()) return At + "dash count";
            for (size_t k = 0; k < X.Dash.size(); ++k)
                if (std::fabs(X.Dash[k] - Y.Dash[k]) > 1e-6) return At + "dash " + std::to_string(k);
        }
    }
    return {};
}
