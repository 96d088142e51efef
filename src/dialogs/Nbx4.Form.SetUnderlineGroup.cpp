#include "Nbx4.Form.SetUnderlineGroup.h"

#include <algorithm>

std::vector<int32_t> GetUnderlineGroupPattern(int32_t AIndex)
{
    if (AIndex >= 0 && AIndex <= 3) return std::vector<int32_t>(8, AIndex + 1);
    static const std::vector<int32_t> cRows[10] = {
        {3, 2}, {2, 3}, {1, 4}, {4, 1}, {1, 2, 2}, {2, 2, 1}, {3, 4}, {4, 3}, {3, 2, 2}, {2, 2, 3}};
    if (AIndex >= 4 && AIndex <= 13) return cRows[AIndex - 4];
    return {};
}

int32_t FindUnderlineGroupPattern(const std::vector<int32_t> &AUnderlineGroup)
{
    const size_t N = AUnderlineGroup.size();
    if (N == 2 || N == 3) {
        for (int32_t i = 4; i <= 13; ++i)
            if (GetUnderlineGroupPattern(i) == AUnderlineGroup) return i;
    } else if (N >= 4) {
        const int32_t First = AUnderlineGroup.front();
        if (First >= 1 && First <= 4
            && std::all_of(AUnderlineGroup.begin(), AUnderlineGroup.end(), [First](int32_t G) { return G == First; }))
            return First - 1;
    }
    return 255;
}
