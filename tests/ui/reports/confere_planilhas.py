#!/usr/bin/env python3
"""Reads the reports' spreadsheet files with openpyxl (a reader that is not
the writer) and compares every cell, type and value, with the database.

confere_planilhas.py PASTA BANCO CODIGO_DO_TIME
PASTA holds tabela.xlsx, classificacao.xlsx, time.xlsx, chances.xlsx and the
chances' CSV (chances.csv), saved from the preview; BANCO is Golazzo.db.
Prints one line per fault and exits 1 when there is any."""

import datetime
import sqlite3
import sys

import openpyxl
from openpyxl.utils import get_column_letter

pasta, banco, codigo = sys.argv[1], sys.argv[2], int(sys.argv[3])
db = sqlite3.connect(banco)
falhas = []
conferidas = 0


def falha(onde, texto):
    falhas.append(f"{onde}: {texto}")


def confere(onde, celula, esperado):
    """The cell holds the value with its type: a number as a number, a date
    as a date, a text as a text, nothing as an empty cell."""
    global conferidas
    conferidas += 1
    v = celula.value
    if esperado is None:
        if v is not None:
            falha(onde, f"esperava vazia, tem {v!r}")
    elif isinstance(esperado, datetime.date):
        if not celula.is_date or not isinstance(v, datetime.datetime) or v.date() != esperado:
            falha(onde, f"esperava a data {esperado}, tem {v!r} ({celula.number_format})")
    elif isinstance(esperado, (int, float)) and not isinstance(esperado, bool):
        if isinstance(v, bool) or not isinstance(v, (int, float)) or abs(v - esperado) > 1e-9:
            falha(onde, f"esperava o número {esperado!r}, tem {v!r}")
    elif not isinstance(v, str) or v != esperado:
        falha(onde, f"esperava o texto {esperado!r}, tem {v!r}")


def abre(nome, folha):
    livro = openpyxl.load_workbook(f"{pasta}/{nome}")
    if livro.sheetnames != [folha]:
        falha(nome, f"folhas {livro.sheetnames}, esperava [{folha!r}]")
    ws = livro.worksheets[0]
    if ws.freeze_panes != "A2":
        falha(nome, f"a primeira linha não está fixa ({ws.freeze_panes})")
    if getattr(ws, "_images", []):
        falha(nome, "tem figuras")
    for c in ws[1]:
        if c.value is not None and not c.font.b:
            falha(f"{nome} {c.coordinate}", "cabeçalho sem negrito")
    # Every column as wide as its widest text.
    for col in ws.iter_cols():
        letra = get_column_letter(col[0].column)
        largura = ws.column_dimensions[letra].width
        maior = max(len(c.value.strftime("%d/%m/%Y")) if isinstance(c.value, datetime.datetime)
                    else len(str(c.value)) if c.value is not None else 0 for c in col)
        if not largura or largura < maior:
            falha(f"{nome} coluna {letra}", f"largura {largura} para {maior} caracteres")
    return ws


def data(texto):
    return datetime.date.fromisoformat(texto[:10]) if texto else None


SITUACAO = {"C": "Concluído", "J": "Projetado", "P": "A jogar", None: "A jogar", "": "A jogar"}
CABECALHO_JOGOS = ["Data", "Rodada", "Time 1", "Gols Time 1", "Gols Time 2", "Time 2", "Situação",
                   "Palpite Time 1", "Palpite Time 2"]


def linhas_de_jogos(onde):
    return db.execute(
        "select j.Dia, j.Rodada, t1.Time, j.Gols_Time1, j.Gols_Time2, t2.Time, j.Situacao, "
        "nullif(j.Proj_Time1, ''), nullif(j.Proj_Time2, '') from Jogos j "
        "left join Times1 t1 on t1.Cod_Time = j.Time1 left join Times1 t2 on t2.Cod_Time = j.Time2 "
        f"where j.Apostador = 'W' {onde} order by j.Dia, j.Time1, j.Time2").fetchall()


def confere_jogos(nome, ws, primeira, linhas):
    for c, t in enumerate(CABECALHO_JOGOS):
        confere(f"{nome} cabeçalho", ws.cell(primeira, c + 1), t)
    for i, l in enumerate(linhas):
        r = primeira + 1 + i
        valores = [data(l[0]), l[1], l[2], l[3], l[4], l[5], SITUACAO[l[6]], l[7], l[8]]
        for c, v in enumerate(valores):
            confere(f"{nome} {get_column_letter(c + 1)}{r}", ws.cell(r, c + 1), v)
    return primeira + 1 + len(linhas)


# The match table: every match of the season.
ws = abre("tabela.xlsx", "Tabela de Jogos")
fim = confere_jogos("tabela.xlsx", ws, 1, linhas_de_jogos(""))
if ws.max_row != fim - 1:
    falha("tabela.xlsx", f"{ws.max_row} linhas, esperava {fim - 1}")

# The standings: each club's row as stored, in the standings order.
COLUNAS = ["Pontos", "Jogos", "Vitorias", "Empates", "Derrotas", "GolsPro", "GolsContra", "SaldoGols",
           "Aproveitamento"]
ws = abre("classificacao.xlsx", "Classificação")
for c, t in enumerate(["Posição", "Time", "P", "J", "V", "E", "D", "GP", "GC", "SG", "AP"]):
    confere("classificacao.xlsx cabeçalho", ws.cell(1, c + 1), t)
clubes = {t: v for t, *v in db.execute(f"select Time, {', '.join(COLUNAS)} from Times1 where Divisao = '1'")}
anterior = None
for r in range(2, ws.max_row + 1):
    nome = ws.cell(r, 2).value
    if nome not in clubes:
        falha(f"classificacao.xlsx B{r}", f"{nome!r} não é um clube da primeira divisão")
        continue
    confere(f"classificacao.xlsx A{r}", ws.cell(r, 1), r - 1)
    confere(f"classificacao.xlsx B{r}", ws.cell(r, 2), nome)
    v = clubes.pop(nome)
    for c, x in enumerate(v):
        confere(f"classificacao.xlsx {get_column_letter(c + 3)}{r}", ws.cell(r, c + 3), x)
    chave = (v[0], v[2], v[7], v[5])
    if anterior is not None and chave > anterior:
        falha(f"classificacao.xlsx linha {r}", "fora da ordem da classificação")
    anterior = chave
if clubes:
    falha("classificacao.xlsx", f"faltam {sorted(clubes)}")

# The team report: the club's matches, then its lines in the standings and the projection.
ws = abre("time.xlsx", "Relatório do Time")
nome = db.execute("select Time from Times1 where Cod_Time = ?", (codigo,)).fetchone()[0]
r = confere_jogos("time.xlsx", ws, 1, linhas_de_jogos(f"and (j.Time1 = {codigo} or j.Time2 = {codigo})"))
for titulo, cols in (("Classificação", ["Colocacao"] + COLUNAS),
                     ("Projeção", ["Colocacao", "Projecao", "Proj_J", "Proj_V", "Proj_E", "Proj_D"])):
    r += 1
    confere(f"time.xlsx A{r}", ws.cell(r, 1), titulo)
    r += 1
    confere(f"time.xlsx A{r}", ws.cell(r, 1), nome)
    for c, coluna in enumerate(cols[1:]):
        if coluna == "Proj_J":
            esperado = db.execute("select Proj_V + Proj_E + Proj_D from Times1 where Cod_Time = ?",
                                  (codigo,)).fetchone()[0]
        else:
            esperado = db.execute(f"select {coluna} from Times1 where Cod_Time = ?", (codigo,)).fetchone()[0]
        confere(f"time.xlsx {get_column_letter(c + 3)}{r}", ws.cell(r, c + 3), esperado)
    if not isinstance(ws.cell(r, 2).value, int):
        falha(f"time.xlsx B{r}", f"posição {ws.cell(r, 2).value!r} não é um número")
    r += 1

# The chances: the clubs of the first division, the numbers of the CSV saved
# from the same preview, as numbers; the chances as fractions with a percent format.
ws = abre("chances.xlsx", "Chances")
with open(f"{pasta}/chances.csv", encoding="utf-8-sig") as f:
    csv = [l.rstrip("\r\n").split(";") for l in f]
for c, t in enumerate(csv[0]):
    confere("chances.xlsx cabeçalho", ws.cell(1, c + 1), t)
divisao = {t for (t,) in db.execute("select Time from Times1 where Divisao = '1'")}
vistos = set()
for i, linha in enumerate(csv[1:]):
    r = i + 2
    confere(f"chances.xlsx A{r}", ws.cell(r, 1), int(linha[0]))
    confere(f"chances.xlsx B{r}", ws.cell(r, 2), linha[1])
    vistos.add(linha[1])
    confere(f"chances.xlsx C{r}", ws.cell(r, 3), float(linha[2].replace(",", ".")))
    if ws.cell(r, 3).number_format != "0.0":
        falha(f"chances.xlsx C{r}", f"formato {ws.cell(r, 3).number_format}")
    for c in range(3, len(linha)):
        celula = ws.cell(r, c + 1)
        if not csv[0][c].endswith("(%)"):
            # The points needed: whole numbers, empty where no total reaches the level.
            confere(f"chances.xlsx {celula.coordinate}", celula, int(linha[c]) if linha[c] else None)
            continue
        confere(f"chances.xlsx {celula.coordinate}", celula, round(float(linha[c].replace(",", ".")) / 100, 4))
        if celula.number_format != "0.00%":
            falha(f"chances.xlsx {celula.coordinate}", f"sem o formato de porcentagem ({celula.number_format})")
if vistos != divisao:
    falha("chances.xlsx", f"clubes {sorted(vistos ^ divisao)} a mais ou a menos")

for f in falhas[:50]:
    print(f)
print(f"{conferidas} células conferidas, {len(falhas)} falhas")
sys.exit(1 if falhas or conferidas == 0 else 0)
