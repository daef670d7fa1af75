// What every level file of the campaign and of the adventure mode holds, one line per
// level: name, rows x columns, depth, non-empty tiles, filled rings ('*': not fixed),
// base colours (a list, or '#n' for n distinct colours), second colours ('-' none,
// '*' not fixed), dot edges, fixed edges (or 'r' and a count of fixed rings), supply
// snapshot, fewest flips ('*' not fixed, '>=n' a bound) and whether a group stands
// at the start, then flags:
//   geo       the four old geometry keys
//   inner=n   tiles whose centre has another colour than the outer ring
//   pairs=a-b the look-alike colour pairs the level holds (none when absent)
//   dotrings=n rings that carry a dot edge
//   open      no stated fewest: the checker proves it clearable
// A level's campaign position is its place in the campaign list (board/campaign.h);
// the lines follow that order only to be read more easily.
#pragma once

#include <string>
#include <vector>

namespace vt::test {

// The first 54 levels made, in two families with value rules of their own: plain
// boards, and boards with fixed rings or edges.
inline const std::vector<std::string> k_plain_family = {
    "AAAJ", "AAAL", "AAAN", "AAAT", "AAAW", "AAAX", "AAAY", "AABA", "AABF", "AABK", "AABL", "AABM", "AABN", "AABO",
    "AABP", "AABT", "AABV", "AABZ", "AACA", "AACI", "AACJ", "AACK", "AACL", "AACM", "AACN", "AACO", "AACP"};
inline const std::vector<std::string> k_fixed_family = {
    "AACZ", "AADA", "AADJ", "AADT", "AADV", "AADW", "AAEB", "AAEC", "AAED", "AAEF", "AAEM", "AAEN", "AAEO", "AAEP",
    "AAES", "AAET", "AAEU", "AAEV", "AAEW", "AAEX", "AAFA", "AAFB", "AAFD", "AAFE", "AAFG", "AAFI", "AAFJ"};

inline const char* const k_level_table = R"(
AABA 1x6 1 6 6 #2 - 0 0 P49 1 0
AABN 3x3 1 6 6 #2 - 0 0 P49 1 0
AAGF 4x3 1 8 8 10,11 - 0 0 A 1 0
AABM 4x4 1 12 12 #2 - 0 0 P49 2 0
AABK 5x4 1 10 10 #2 - 0 0 P49 2 0
AABF 3x5 1 9 9 #2 - 0 0 P49 2 0
AAHY 7x5 1 21 21 6,10 - 0 0 C 6 0
AAJH 5x4 1 14 14 3,5,6,10 - 0 0 C 2 0
AAGG 7x5 1 24 24 2,3,4,5,6,7,10,12 - 0 0 A 7 0
AAHZ 5x5 1 25 25 4,5,6,10,12 - 0 0 C 4 0
AAGI 6x6 1 22 22 5,10,11,12 - 0 0 A 6 0
AAHX 7x5 1 24 24 4,5,6,12 - 0 0 C 4 0
AAIA 4x6 1 24 24 2,3,5,6 - 0 0 C 4 0
AABP 5x5 1 19 19 #2 - 0 0 P49 4 0
AABT 5x4 1 12 12 #2 - 0 0 P81 3 0
AAHN 5x5 1 16 16 9,15 - 0 0 C 3 0
AAHW 7x6 1 24 24 2,5,7,11 - 0 0 C 4 0
AAGM 7x3 1 16 16 2,6,10 - 0 0 A 4 0
AAFZ 5x4 1 14 14 4,6,11 - 0 0 A 3 0
AAIN 6x3 1 18 18 2,5,6 - 0 0 C 4 0
AAFW 6x5 1 16 16 3,4,5,6,12 - 0 0 A 4 0
AABL 5x5 1 12 12 #2 - 0 0 P49 3 0
AAIB 6x4 1 18 18 6,11 - 0 0 C 3 0
AAHP 5x5 1 15 15 10,11 - 0 0 C 3 0
AABO 7x7 1 32 32 #2 - 0 0 P49 * 0 open
AAGB 6x4 1 17 17 10,11,12 - 0 0 A 4 0
AAFQ 7x6 1 27 27 4,10,11,12 - 0 0 A 8 0
AAAX 7x3 1 19 19 #6 - 0 0 P49 * 0 geo open
AABV 6x7 1 33 33 #6 - 0 0 P81 * 0 open
AAAY 7x7 1 24 24 #6 - 0 0 P49 * 0 geo open
AAEB 5x4 1 20 20 #6 - 0 0 P200 * 0 open
AAAL 6x6 1 36 36 #6 - 0 0 P49 * 0 geo open
AAAN 6x7 1 40 40 #7 - 0 0 P49 * 0 geo open pairs=4-10
AAEC 7x7 1 49 49 #7 - 0 0 P200 * 0 open
AAAT 5x5 1 24 24 #4 - 0 0 P49 * 0 geo open
AAAW 6x6 1 36 36 #10 - 0 0 P49 * 0 geo open pairs=2-12,4-10
AAAJ 7x7 1 40 40 #4 - 0 0 P49 * 0 geo open
AAGT 5x3 1 12 12 8,13 11 8 0 B 4 0
AAGU 7x3 1 11 11 8,9,13 8,9,11 8 0 B 3 0
AAGX 7x5 1 20 20 5,8 13 8 0 B 6 0
AAHD 7x5 1 24 24 13 11 32 0 B 8 0
AAHE 4x4 1 16 16 8,11 8,11,12 16 0 B 4 0
AAHH 4x3 1 12 12 5,9 3,12 16 0 B 2 0
AAHI 4x3 1 12 12 5,9 3,12 18 0 B 2 0
AAHJ 4x3 1 12 12 5,9 3,12 8 0 B 3 0
AAHA 5x5 1 21 21 8,12 11 16 0 B 5 0
AAHC 6x7 1 30 30 8,12 11 22 0 B 7 0
AAGW 6x3 1 18 18 4,11,13 11,13 10 0 B 4 0
AAGZ 3x5 1 9 9 9,10 7 4 0 B 2 1
AAHQ 3x5 1 15 15 4,11,13 11,13 16 0 C 2 1
AAIC 5x4 1 12 12 4,8 11,12 12 0 C 2 1
AAID 5x5 1 25 25 4,13 11 6 0 C 2 1
AAIF 3x5 1 12 12 4 11 8 0 C 4 0
AAIG 7x3 1 21 21 13 4,5,11 28 0 C 6 0
AAHB 7x5 1 19 19 11,13 4,13 10 0 B 4 0
AAIE 4x5 1 20 20 11,13 11,13 10 0 C 4 0
AABZ 5x6 2 10 20 #4 - 0 0 P81 * 0 open inner=2
AAHT 3x3 2 8 16 3,6,7,10 - 0 0 C 3 0
AAJQ 3x3 2 9 18 6,7,10,11 - 0 0 - 2 0
AAJO 7x3 2 9 18 5,7,10,13 - 0 0 - 3 0
AAGR 6x7 2 20 40 4,5,6,8,13 - 0 0 A 6 0
AAJJ 3x5 2 14 28 3,6,7,10 - 0 0 - 4 0
AAJK 4x4 2 12 24 3,6,10,11 - 0 0 - 3 0
AAJL 5x5 2 17 34 3,6,7,10,11 - 0 0 - 6 0
AAIU 6x4 2 18 36 3,6,7,10 - 0 0 C 4 0
AAIT 7x5 2 16 32 6,10,11,13 - 0 0 C 4 0
AAJP 7x3 2 17 34 3,6,7,10,11 - 0 0 - 8 0
AACA 4x3 2 12 24 #5 - 0 0 P81 * 0 open inner=3
AACL 5x4 2 13 26 #5 - 0 0 P81 * 0 open inner=6
AACI 5x6 2 11 22 #5 - 0 0 P81 * 0 open inner=5
AAFX 5x5 2 14 28 3,4,5,6,7,9 - 0 0 A 5 0
AAFY 4x4 2 11 22 3,5,7,11 - 0 0 A 4 0
AACJ 5x5 2 11 22 #4 - 0 0 P81 * 0 open inner=6
AACK 5x4 2 13 26 #4 - 0 0 P81 * 0 open inner=6
AAIL 4x5 2 20 40 4,7,11,12 - 0 0 C 6 0
AAHS 6x6 2 22 44 5,13 - 0 0 C 4 0
AAEM 6x3 2 18 36 #5 - 0 0 P200 * 0 open
AAGO 7x7 2 40 80 3,6,10,13 - 0 0 A 10 0
AAIV 6x3 2 15 30 10,14,15 14 2 0 C 6 0
AAFV 7x4 2 21 42 8,10,13 7 26 0 A 4 0
AAIK 7x4 2 16 32 3,5,13 - 0 0 C 5 1
AACM 7x4 2 21 42 #4 - 0 0 P81 * 0 open inner=2
AAGC 7x5 2 14 28 7,9,15 - 0 0 A 5 1
AACN 6x6 2 19 38 #4 - 0 0 P81 * 0 open inner=2
AACO 7x4 2 22 44 #5 - 0 0 P81 * 0 open inner=7
AACP 6x4 2 20 40 #8 - 0 0 P81 * 0 open inner=12 pairs=4-10,7-8
AAJI 4x5 2 20 40 5,7,9,13 - 0 0 - 2 1
AAEF 8x6 2 32 64 #4 - 0 0 P200 * 0 open
AADJ 7x5 2 18 36 #2 - 0 0 P200 * 0 open
AAJA 4x3 2 12 22 1,10,13 13 0 8 C 3 0
AADT 7x5 2 35 * #4 * 0 r13 P200 * 0 open
AAEP 6x3 2 18 * #5 * 0 r3 P200 * 0 open
AAEO 5x5 2 17 * #4 * 0 r3 P200 * 0 open
AAFE 5x3 2 10 * #2 * * r9 P200 * 0 open dotrings=2
AADW 5x6 2 17 * #5 * * r16 P200 * 0 open dotrings=6
AADV 7x5 2 18 * #3 * * r12 P200 * 0 open dotrings=10
AAEN 5x5 2 16 * #4 * 0 r8 P200 * 0 open
AAFB 5x5 2 17 * #3 * * r4 P200 * 0 open dotrings=2
AAET 3x5 3 11 * #5 * 0 r2 P200 * 0 open
AAEU 4x4 3 11 * #4 * 0 r2 P200 * 0 open
AAEV 5x3 3 13 * #5 * 0 r4 P200 * 0 open
AAFA 4x4 3 12 * #4 * 0 r4 P200 * 0 open
AAEW 3x5 3 11 * #5 * 0 r3 P200 * 0 open
AAEX 4x4 3 16 * #6 * 0 r4 P200 * 0 open
AAFD 5x5 2 25 * #3 * * r16 P200 * 0 open dotrings=2
AAIX 5x5 3 25 75 1,2,4,14 13 0 12 C 4 1
AACZ 6x3 2 18 * #6 * 0 r1 P200 * 0 open
AADA 4x4 2 14 * #6 * 0 r2 P200 * 0 open
AAED 7x5 2 18 * #6 * * r4 P200 * 0 open dotrings=2
AAHV 7x5 2 27 51 2,4,5,6,7,10,15 4,7,10,14,15 16 16 C 9 0
AAES 6x5 2 19 * #7 * * r5 P200 * 0 open dotrings=2
AAFG 5x6 3 16 * #6 * * r1 P200 * 0 open dotrings=2
AAIY 4x4 2 16 31 3,6,7,9,11 3 0 8 C 6 0
AAFI 4x5 3 11 * #4 * * r4 P200 * 0 open dotrings=2
AAFJ 6x4 3 11 * #4 * * r2 P200 * 0 open dotrings=4
AAHU 7x5 2 19 33 3,5,6,7,9,12,14 2,3,5,11,12 12 11 C 6 0
AAJC 5x5 3 18 54 2,7,9,10,12,14 4,13 4 10 C 6 0
AAIS 5x5 3 17 51 1,9,13,15 - 0 0 C 6 0
AAIR 5x3 3 15 45 1,5,6,7,12 - 0 0 C 5 0
AAIO 5x4 3 12 36 2,5,6,7 - 0 0 C 4 0
AAIP 5x4 3 20 60 3,5,10,13,14 - 0 0 C 6 0
AAIQ 7x4 3 26 78 1,5,9,13,15 - 0 0 C 9 0
AAJD 6x5 2 26 52 3,6,7,11,12 9,11,14 18 0 C 7 0
AAJU 7x9 2 37 74 5,6,10,11,13 - 0 0 - 11 0
AAJV 6x8 2 42 84 1,4,9,10,11,12,13 - 0 0 - >=8 1
AAJW 5x10 2 25 50 13,15 - 0 0 - 8 0
AAFN 3x4 3 12 36 2,3,4,5,6,7,9 - 0 0 A * 0 adventure
AAFO 4x5 3 16 44 2,4,6,7,10,11,12 - 0 0 A * 0 adventure
AAFP 6x6 3 24 64 3,4,7,9,10,11,12 - 0 0 A * 0 adventure
)";

}  // namespace vt::test
