#include "core/data/Regras.h"

namespace Regras {

namespace {
int pontos(int feitos, int sofridos)
{
    return feitos > sofridos ? 3 : (feitos == sofridos ? 1 : 0);
}
// Points and goals of one side in one leg.
void soma(const Partida& p, int time, int& pts, int& gols)
{
    if (p.time1 == time) {
        pts += pontos(p.gols1, p.gols2);
        gols += p.gols1;
    } else if (p.time2 == time) {
        pts += pontos(p.gols2, p.gols1);
        gols += p.gols2;
    }
}
} // namespace

int vencedor(const Partida& ida, const Partida& volta)
{
    const int a = volta.time1, b = volta.time2;
    int pa = 0, ga = 0, pb = 0, gb = 0;
    for (const Partida* p : {&ida, &volta}) {
        soma(*p, a, pa, ga);
        soma(*p, b, pb, gb);
    }
    if (pa != pb)
        return pa > pb ? a : b;
    if (ga != gb)
        return ga > gb ? a : b;
    return a;
}

} // namespace Regras
