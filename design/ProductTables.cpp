#include "design/ProductTables.h"

#include "design/DesignState.h"

#include <cstddef>

namespace brevanto {

namespace {

// Every table below lists its values from index 1 on, in index order; the
// helpers check the count so that a missing value cannot shift a column.
// The element type is spelled out (not deduced), so that every compiler
// deduces the count from a braced list that mixes 2 and 2.5.
template <std::size_t N, std::size_t M>
void setFromIndex1(Arr<float, N>& a, const float (&values)[M])
{
    static_assert(M == N - 1, "one value for each index from 1 on");
    for (std::size_t i = 0; i < M; ++i) a[static_cast<long>(i + 1)] = values[i];
}

// Rows 1.. of a two-index table, filling only the listed columns; the other
// columns keep their value (0 in a fresh state: not used).
template <std::size_t R, std::size_t C, std::size_t NR, std::size_t NC>
void setColumns(Arr2<float, NR, NC>& table, const int (&columns)[C], const float (&rows)[R][C])
{
    static_assert(R < NR, "more rows than the table holds");
    for (std::size_t r = 0; r < R; ++r)
        for (std::size_t c = 0; c < C; ++c)
            table[static_cast<long>(r + 1)][columns[c]] = rows[r][c];
}

constexpr int kStoredBoltSizes = 9; // rows 8 and 9 exist and stay 0
constexpr int kStoredMaterials = 4; // rows 3 and 4 exist and stay 0
constexpr int kGalvanised = 1;
constexpr int kStainless = 2;
using BoltRows = float[BoltSize::Count][10]; // size M8..M30 x profile 1..10

template <class T>
void setBoltRows(Arr3<T, 5, 10, 11>& table, int material, const BoltRows& rows)
{
    for (int size = 1; size <= BoltSize::Count; ++size)
        for (int p = 1; p <= 10; ++p)
            table[material][size][p] = static_cast<T>(rows[size - 1][p - 1]);
}

template <class T>
void clearBoltTable(Arr3<T, 5, 10, 11>& table)
{
    for (int material = 1; material <= kStoredMaterials; ++material)
        for (int size = 1; size <= kStoredBoltSizes; ++size)
            for (int p = 1; p <= 10; ++p) table[material][size][p] = 0;
}

// Characteristic tension resistance of the T-bolts, kN. A value above 1000
// is a bolt of the lower grade of the material (4.6, A4-50) with the
// resistance value - 1000; every other value is the higher grade (8.8, A4-70).
constexpr BoltRows kTensionGalvanised = {
    {29.3, 1014.3, 1014.6, 0, 0, 0, 1014.6, 0, 0, 0},
    {38.3, 46.4, 46.4, 0, 0, 0, 1023.2, 0, 0, 0},
    {43.3, 35.5, 43.4, 67.4, 67.4, 0, 43.4, 67.4, 67.4, 0},
    {0, 55.8, 93.5, 76.1, 76.1, 0, 93.5, 76.1, 76.1, 0},
    {0, 0, 0, 183.1, 183.1, 143.5, 0, 183.1, 183.1, 0},
    {0, 0, 0, 0, 0, 248.5, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 363.8, 0, 0, 0, 0},
};
constexpr BoltRows kTensionStainless = {
    {25.6, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {31.1, 20.5, 40.6, 1029, 1029, 0, 40.6, 1029, 1029, 0},
    {52.8, 58.6, 49.6, 56.8, 56.8, 0, 49.6, 56.8, 56.8, 0},
    {0, 74.2, 86.3, 109.9, 109.9, 0, 86.3, 109.9, 109.9, 0},
    {0, 0, 0, 153.7, 153.7, 1122.5, 0, 153.7, 153.7, 0},
    {0, 0, 0, 0, 0, 1176.5, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Shear (kN) and bending (N*m) resistances of the grade the tension table marks.
constexpr BoltRows kShearGalvanised = {
    {14.6, 7.3, 7.3, 0, 0, 0, 7.3, 0, 0, 0},
    {23.2, 23.2, 23.2, 0, 0, 0, 11.6, 0, 0, 0},
    {33.7, 33.7, 33.7, 33.7, 33.7, 0, 33.7, 33.7, 33.7, 0},
    {0, 62.8, 62.8, 62.8, 62.8, 0, 62.8, 62.8, 62.8, 0},
    {0, 0, 0, 98, 98, 98, 0, 98, 98, 0},
    {0, 0, 0, 0, 0, 141.2, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 224.4, 0, 0, 0, 0},
};
constexpr BoltRows kShearStainless = {
    {12.8, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {20.3, 20.3, 20.3, 14.5, 14.5, 0, 20.3, 14.5, 14.5, 0},
    {29.5, 29.5, 29.5, 29.5, 29.5, 0, 29.5, 29.5, 29.5, 0},
    {0, 55, 55, 55, 55, 0, 55, 55, 55, 0},
    {0, 0, 0, 85.8, 85.8, 61.3, 0, 85.8, 85.8, 0},
    {0, 0, 0, 0, 0, 88.3, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
constexpr BoltRows kBendingGalvanised = {
    {30, 15, 15, 0, 0, 0, 15, 0, 0, 0},
    {59.8, 59.8, 59.8, 0, 0, 0, 29.9, 0, 0, 0},
    {104.8, 104.8, 104.8, 104.8, 104.8, 0, 104.8, 104.8, 104.8, 0},
    {0, 266.4, 266.4, 266.4, 266.4, 0, 266.4, 266.4, 266.4, 0},
    {0, 0, 0, 519.3, 519.3, 519.3, 0, 519.3, 519.3, 0},
    {0, 0, 0, 0, 0, 898, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1799, 0, 0, 0, 0},
};
constexpr BoltRows kBendingStainless = {
    {26.2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {53.2, 53.2, 53.2, 37.4, 37.4, 0, 53.2, 37.4, 37.4, 0},
    {91.7, 91.7, 91.7, 91.7, 91.7, 0, 91.7, 91.7, 91.7, 0},
    {0, 233.1, 233.1, 233.1, 233.1, 0, 233.1, 233.1, 233.1, 0},
    {0, 0, 0, 454.4, 454.4, 324.5, 0, 454.4, 454.4, 0},
    {0, 0, 0, 0, 0, 561.3, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// 2: the maker's own T-bolt type for the profile, 1: another bolt, 0: none.
constexpr BoltRows kBoltTypeGalvanised = {
    {2, 1, 1, 0, 0, 0, 1, 0, 0, 0},
    {2, 2, 2, 0, 0, 0, 1, 0, 0, 0},
    {2, 2, 2, 2, 2, 0, 2, 2, 2, 0},
    {0, 2, 2, 2, 2, 0, 2, 2, 2, 0},
    {0, 0, 0, 1, 1, 1, 0, 1, 1, 0},
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
};

// Cross-section and drawing sizes of the profiles 1..10, mm. Column 4 is the
// distance of the outer anchor from the channel end, 6 the anchor depth below
// the channel, 15 the allowance off the usable bolt length.
constexpr int kProfileListedColumns[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr float kProfileTableRows[10][15] = {
    {28, 15, 25, 32, 6, 12, 3.5, 4, 2.5, 7.7, 12, 1, 2.2, 0, 1.25},
    {38, 17, 25, 61, 8, 16, 4.1, 4.2, 3, 10, 18, 1, 3, 0, 1.25},
    {40, 25, 25, 56, 8, 16, 4.1, 4.2, 2.8, 11, 18, 1.5, 6, 5.3, 1.5},
    {49, 30, 25, 66, 10, 20, 4.1, 5, 3.3, 14, 22, 1.5, 7, 4, 1.5},
    {54, 33, 35, 124, 11, 24, 5, 5, 5, 16, 22, 2.5, 7.5, 3, 1.5},
    {72, 49, 35, 118, 16, 32, 6, 5, 6, 19.5, 33, 3, 9, 4.5, 3.5},
    {40, 22, 25, 59, 8, 17.5, 4, 4.2, 2.2, 10.8, 18, 2.9, 6, 0, 1},
    {50, 30, 25, 66, 10, 21.8, 5, 6, 2.8, 13.2, 22.5, 4.2, 8.1, 0, 1.5},
    {52, 34, 35, 123, 11, 26.3, 6, 6, 4, 15, 22.5, 7.3, 11.5, 0, 2},
    {72, 48, 35, 118, 11, 26.3, 6, 6, 5, 19.5, 34, 9.3, 15.2, 0, 2},
};

// Largest anchor spacing of the profiles 1..10, mm.
constexpr float kMaxAnchorSpacing[10] = {200, 200, 250, 250, 270, 400, 250, 250, 270, 400};

// Nut and bolt outline per bolt size M8..M30, mm; column 0 is the allowance
// the bolt-length checks deduct, column 9 the bolt radius.
constexpr int kBoltNutListedColumns[] = {0, 1, 2, 3, 5, 6, 7, 8, 9};
constexpr float kBoltNutRows[BoltSize::Count][9] = {
    {11.3, 7.9, 13, 15.1, 3.75, 7.5, 6.5, 3.33, 4},
    {13.9, 9.5, 16, 18.5, 4.62, 9.24, 8, 4.19, 5},
    {17.3, 12.2, 18, 20.8, 5.2, 10.39, 9, 5.05, 6},
    {21.8, 15.9, 24, 27.7, 6.93, 13.86, 12, 6.92, 8},
    {27, 19, 30, 34.6, 8.66, 17.32, 15, 8.65, 10},
    {32.5, 22.3, 36, 41.6, 10.39, 20.78, 18, 10.37, 12},
    {38.6, 25.6, 46, 53.1, 13.3, 26.6, 21.4, 12.9, 15},
};

// Outline sizes of the five anchor shapes for the drawings, mm.
constexpr int kAnchorListedColumns[] = {1, 2, 3, 4, 5, 6, 7, 10, 12};
constexpr float kAnchorRows[5][9] = {
    {23, 10, 4, 1, 0, 0, 0, 0, 0},
    {31, 16, 7, 2, 0, 0, 0, 0, 0},
    {34.5, 20, 7.5, 5.7, 6.9, 23.5, 16, 1.9, 1.5},
    {43.3, 21, 10, 7.6, 9.2, 27, 20, 2.3, 1.5},
    {59.5, 31, 12, 11, 17.4, 41.5, 30, 4, 1.5},
};

// Rows 1 none, 2 straight edge bar, 3 edge bar with stirrups; profiles 1..10.
void setEdgeFactorRows(DesignState::EdgeFactorTable& table, const float (&none)[10],
                       const float (&edgeBar)[10], const float (&stirrups)[10])
{
    setFromIndex1(table[1], none);
    setFromIndex1(table[2], edgeBar);
    setFromIndex1(table[3], stirrups);
}

} // namespace

void StoreSectionAndFactorTables(DesignState& ds)
{
    // Classes C12/15 .. C90/105, N/mm^2.
    setFromIndex1(ds.ConcreteEcm, {27000, 29000, 30000, 31000, 33000, 34000, 35000,
                                   36000, 37000, 38000, 39000, 41000, 42000, 44000});

    setColumns(ds.BoltNutTable, kBoltNutListedColumns, kBoltNutRows);
    setFromIndex1(ds.WasherThickness, {1.6, 2, 2.5, 3, 3, 4, 4});
    setFromIndex1(ds.WasherDiameter, {16, 20, 24, 30, 37, 44, 56});
    setColumns(ds.AnchorTable, kAnchorListedColumns, kAnchorRows);
    setColumns(ds.ProfileTable, kProfileListedColumns, kProfileTableRows);
    setFromIndex1(ds.MinChannelLength, {100, 100, 100, 100, 170, 200, 100, 100, 170, 200});

    ds.GammaMsa = 1.8f;
    ds.GammaMsca = 1.8f;
    ds.GammaMscaShear = 1.8f;
    ds.GammaMsl = 1.8f;
    ds.GammaMsflex = 1.15f;
    ds.GammaMc = 1.5f;
    ds.PryOutFactor = 2.0f;
    // Grades 4.6, 8.8, A4-50, A4-70.
    setFromIndex1(ds.GammaMsBolt, {2.0, 1.5, 2.86, 1.87});
    setFromIndex1(ds.GammaMsVBolt, {1.67, 1.25, 2.38, 1.56});
    ds.FykReinforcement = 500;
    ds.GammaMsReinf = 1.15f;

    // Factor on the pull-out resistance of the lowest class; C16/20 keeps 1.
    setFromIndex1(ds.PullOutConcreteFactor, {1, 1, 1.67, 2, 2.47, 3, 3.33, 3.67, 4, 4, 4, 4, 4, 4});
}

void StoreResistanceTables(DesignState& ds)
{
    setFromIndex1(ds.BondStrengthGood, {1.6, 2, 2.3, 2.7, 3, 3.4, 3.7, 4, 4.3, 4.4, 4.6, 4.6, 4.6, 4.6});
    setFromIndex1(ds.BondStrengthPoor, {1.1, 1.4, 1.6, 1.9, 2.1, 2.4, 2.6, 2.8, 3, 3.1, 3.2, 3.2, 3.3, 3.4});

    setFromIndex1(ds.NRksaGalvanised, {14, 25, 25, 39, 57, 101, 25, 39, 56, 100});
    setFromIndex1(ds.NRksaStainless, {17, 30, 30, 47, 68, 130, 30, 47, 68, 130});

    clearBoltTable(ds.BoltTensionResistance);
    clearBoltTable(ds.BoltShearResistance);
    clearBoltTable(ds.BoltBendingResistance);
    clearBoltTable(ds.BoltTypeTable);
    setBoltRows(ds.BoltTensionResistance, kGalvanised, kTensionGalvanised);
    setBoltRows(ds.BoltTensionResistance, kStainless, kTensionStainless);
    setBoltRows(ds.BoltShearResistance, kGalvanised, kShearGalvanised);
    setBoltRows(ds.BoltShearResistance, kStainless, kShearStainless);
    setBoltRows(ds.BoltBendingResistance, kGalvanised, kBendingGalvanised);
    setBoltRows(ds.BoltBendingResistance, kStainless, kBendingStainless);
    setBoltRows(ds.BoltTypeTable, kGalvanised, kBoltTypeGalvanised);
    // Every stainless bolt is a bought-in bolt.
    for (int size = 1; size <= BoltSize::Count; ++size)
        for (int p = 1; p <= 10; ++p)
            ds.BoltTypeTable[kStainless][size][p] = kTensionStainless[size - 1][p - 1] > 0 ? 1 : 0;

    // Profiles 28/15, 38/17, 40/25, 49/30, 54/33, 72/49, 40/22, 50/30, 52/34
    // and the tenth profile. Width of profile 9 and height of profile 10
    // differ from the profile table on purpose: each is read where its field is.
    setFromIndex1(ds.ChannelWidth, {28, 38, 40, 49, 54, 72, 40, 50, 54, 72});
    setFromIndex1(ds.ChannelHeight, {15, 17, 25, 30, 33, 49, 22, 30, 34, 49});
    setFromIndex1(ds.ChannelIy, {3727, 7629, 19448, 41119, 72572, 293579, 19703, 51904, 93262, 349721});
    setFromIndex1(ds.ChannelEndOffset, {25, 25, 25, 25, 35, 35, 25, 25, 35, 35});
    setFromIndex1(ds.MinAnchorSpacing, {50, 50, 100, 100, 100, 100, 100, 100, 100, 130});
    setFromIndex1(ds.MaxAnchorSpacing, kMaxAnchorSpacing);
    setFromIndex1(ds.EffectiveEmbedmentDepth, {45, 76, 79, 94, 155, 179, 76, 94, 156, 179});
    setFromIndex1(ds.MinEdgeDistance, {40, 50, 50, 75, 100, 150, 50, 75, 100, 150});
    setFromIndex1(ds.LipFailureSpacing, {41, 47, 64, 74, 80, 121, 58, 73, 81, 121});
    setFromIndex1(ds.NRkp, {7.6, 13.6, 13.6, 21.2, 30.5, 54.3, 13.6, 21.2, 30.5, 50.9});
    setFromIndex1(ds.AlphaCh, {0.8, 0.9, 0.9, 0.9, 1, 1, 0.9, 0.9, 1, 1});
    setFromIndex1(ds.CcrN, {111, 171, 176, 199, 260, 270, 171, 200, 261, 270});
    setFromIndex1(ds.ScrN, {223, 342, 352, 399, 521, 540, 352, 399, 521, 540});

    // Channel resistances by material; the design run copies the row of the
    // chosen material. kN, bending N*m.
    setFromIndex1(ds.NRkscGalvanised, {13, 19, 22, 31, 75, 81, 20, 31, 56, 81});
    setFromIndex1(ds.NRkscStainless, {15, 22, 27, 45, 66, 91, 27, 45, 66, 91});
    setFromIndex1(ds.NRkslGalvanised, {13, 19, 22, 31, 75, 81, 20, 31, 56, 81});
    setFromIndex1(ds.NRkslStainless, {15, 22, 27, 45, 66, 91, 27, 45, 66, 91});
    setFromIndex1(ds.MRksflexGalvanised, {349, 595, 1356, 1893, 3257, 11353, 1689, 3109, 3736, 11353});
    setFromIndex1(ds.MRksflexStainless, {348, 651, 1048, 1840, 3101, 10898, 1048, 1840, 3101, 10898});
    setFromIndex1(ds.VRkslGalvanised, {13, 19, 22, 31, 75, 81, 20.3, 31, 55.8, 81});
    setFromIndex1(ds.VRkslStainless, {15, 22, 27, 45, 66, 91, 27, 45, 66, 91});
    setFromIndex1(ds.VRkscGalvanised, {13, 19, 22, 31, 75, 100, 20, 31, 55, 100});
    setFromIndex1(ds.VRkscStainless, {15, 22, 27, 45, 66, 100, 20, 31, 55, 100});

    // Edge factors psi_re,V: no edge reinforcement, straight edge bar (or
    // calculated reinforcement), edge bar with stirrups; option 2 uses the
    // alpha-p values of the test report.
    setEdgeFactorRows(ds.PsiReVTablesGalvanised,
                     {3, 3.5, 3.5, 2.5, 3.5, 3.5, 2.5, 2.5, 2.5, 3.5},
                     {3.6, 4.2, 4.2, 3, 4.2, 4.2, 3, 3, 3, 4.2},
                     {4.2, 4.9, 4.9, 3.5, 4.9, 4.9, 3.5, 3.5, 3.5, 4.9});
    setEdgeFactorRows(ds.PsiReVTablesStainless,
                     {2.5, 2.5, 2.5, 2.5, 3.5, 4, 2.5, 2.5, 3.5, 4},
                     {3, 3, 3, 3, 4.2, 4.8, 3, 3, 4.2, 4.8},
                     {3.5, 3.5, 3.5, 3.5, 4.9, 5.6, 3.5, 3.5, 4.9, 5.6});
    setEdgeFactorRows(ds.PsiReVTablesGalvanised2,
                     {3, 3.5, 4, 4, 4, 4, 4, 4, 4, 4},
                     {3.6, 4.2, 4.7, 4.7, 4.7, 4.7, 4.7, 4.7, 4.7, 4.7},
                     {4.2, 4.9, 5.3, 5.3, 5.3, 5.3, 5.3, 5.3, 5.3, 5.3});
    setEdgeFactorRows(ds.PsiReVTablesStainless2,
                     {2.5, 3.5, 4, 4, 4, 4, 4, 4, 4, 4},
                     {3, 4.1, 4.7, 4.7, 4.7, 4.8, 4.7, 4.7, 4.7, 4.8},
                     {3.5, 4.7, 5.3, 5.3, 5.3, 5.6, 5.3, 5.3, 5.3, 5.6});
}

namespace {

constexpr float longestFreeChannel()
{
    // Fifty anchors at the largest spacing between the two end distances of
    // the profile that needs the shortest such channel.
    constexpr int kEndDistance = 2; // column 4 among the listed columns
    float longest = 0.0f;
    for (int p = 0; p < ChannelProfile::GalvanisedCount; ++p) {
        const float length = static_cast<float>(kMaxAnchors - 1) * kMaxAnchorSpacing[p]
                             + 2.0f * kProfileTableRows[p][kEndDistance];
        if (p == 0 || length < longest) longest = length;
    }
    return longest;
}

} // namespace

float LongestFreeChannelLength()
{
    static constexpr float kLongest = longestFreeChannel();
    return kLongest;
}

} // namespace brevanto
