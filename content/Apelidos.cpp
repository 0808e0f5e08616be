#include "Apelidos.h"

#include "DadosClubes.h"

namespace Apelidos {

namespace {

struct Linha {
    int codigo;
    const char* nomes;
};

// Separated by "|"; the names of `Times1` match by themselves.
const Linha kLinhas[] = {
    {1, "América Mineiro|América MG|America-MG|América de Minas"},
    {2, "Atlético Mineiro|Atlético MG|Atletico-MG|Atl. Mineiro|Galo"},
    {3, "Atlético Paranaense|Athletico Paranaense|Athletico-PR|Atlético PR|Atl. Paranaense|Furacão"},
    {4, "Bahia BA|EC Bahia"},
    {5, "Botafogo RJ|Botafogo-RJ|Botafogo de Futebol e Regatas"},
    {6, "Corinthians SP|Corinthians Paulista|Timão"},
    {7, "Coritiba PR|Coritiba FC"},
    {8, "Cruzeiro MG|Cruzeiro EC"},
    {9, "Flamengo RJ|CR Flamengo"},
    {10, "Fluminense RJ|Fluminense FC"},
    {11, "Gama DF|SE Gama"},
    {12, "Goiás GO|Goias EC"},
    {13, "Grêmio RS|Gremio Porto Alegrense|Grêmio Porto Alegre"},
    {14, "Guarani SP|Guarani FC"},
    {15, "Internacional RS|Inter|Inter RS|SC Internacional"},
    {16, "Juventude RS|EC Juventude"},
    {17, "Palmeiras SP|SE Palmeiras"},
    {18, "Ponte Preta SP|AA Ponte Preta"},
    {19, "Portuguesa SP|Portuguesa de Desportos|Lusa"},
    {20, "Santa Cruz PE|Santa Cruz FC"},
    {21, "Santos SP|Santos FC"},
    {22, "São Paulo SP|Sao Paulo FC|São Paulo FC|SPFC"},
    {23, "Sport Recife|Sport PE|Sport Club do Recife"},
    {24, "Vasco da Gama|Vasco RJ|CR Vasco da Gama"},
    {25, "Vitória BA|Vitoria BA|EC Vitória"},
    {71, "Botafogo SP|Botafogo Ribeirão Preto|Botafogo-SP"},
    {122, "Paraná Clube|Parana PR|Paraná PR"},
    {126, "São Caetano SP|AD São Caetano|Sao Caetano"},
};

} // namespace

const Importacao::Apelidos& tabela()
{
    static const Importacao::Apelidos t = [] {
        Importacao::Apelidos a;
        for (const Linha& l : kLinhas)
            for (const QString& n : QString::fromUtf8(l.nomes).split(u'|'))
                a.insert(n, l.codigo);
        for (const DadosClubes::Ficha& f : DadosClubes::temporada()) {
            a.insert(f.nome, f.codigo);
            a.insert(f.nomeCompleto, f.codigo);
        }
        return a;
    }();
    return t;
}

} // namespace Apelidos
