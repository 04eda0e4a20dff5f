#pragma once
// The design state: the one record of the current position as every part of
// the program sees it. Inputs of the pages, the load table, the built-in
// product tables, settings copies, message texts, check flags, the bracket
// record, the results of the design run and of the bracket analysis and the
// state of the 2D and 3D views. The fields keep the names and the order in
// which the program has always declared them; every array is 1-based with
// element 0 present (design/Arrays.h).
//
// A fresh DesignState is zero-filled (texts empty, pointers null) and can be
// copied like any value; the calculation takes it as an explicit argument.
//
// What only the drawings work out (the scale, margins and gaps, the label
// size, what the cut of edges and thickness held aside, the cover excess,
// the edge bar count) lives in a picture's own record (DrawingValues,
// drawing/ChannelViews.h); the cut itself is written only into the copies
// the pictures are drawn from (drawing/ChannelRedraw.h).
// The live state holds what the user chose (view mode, manual zoom) and the
// values the core derives (design/DerivedValues.h).

#include "design/Arrays.h"

#include <QRect>
#include <QString>

#include <cstdint>

namespace brevanto {

// Array shapes beyond the per-profile and per-load ones of Arrays.h.
constexpr std::size_t kBoltSizeRows = 8;      // nut and washer tables: sizes 0..7
constexpr std::size_t kBoltTableSizes = 10;   // bolt tables: sizes 0..9 (8, 9 stay 0)
constexpr std::size_t kBoltMaterials = 5;     // bolt tables: material 1..2 (3, 4 stay 0)
constexpr std::size_t kBoltGrades = 5;        // grade 1..4
constexpr std::size_t kConcreteClasses = 15;  // class 1..14
constexpr std::size_t kCubeStrengths = 17;    // list entry 1..16 (with additional concrete)
constexpr std::size_t kProfileColumns = 21;   // profile table columns 1..20
constexpr std::size_t kBoltNutColumns = 12;   // nut table columns 0..11
constexpr std::size_t kAnchorTypes = 6;       // anchor shape 1..5
constexpr std::size_t kAnchorColumns = 13;    // anchor table columns 1..12
constexpr std::size_t kEdgeFactorRows = 4;    // edge factor rows 1..3 (none, edge bar, stirrups)
constexpr std::size_t kEdges = 4;             // edge-failure direction 1..3 (c1, c2,1, c2,2)
constexpr std::size_t kNeutralAxisEntries = 9; // compressed-zone record 1..8
constexpr std::size_t kModelResources = 7;    // mesh and texture names 1..6
constexpr std::size_t kSceneObjects = 291;    // 3D scene object slots 1..290
constexpr int kMaxBracketBolts = kMaxLoads; // every bracket bolt is a load on the channel

// Handle of a loaded resource library; owned by the main window.
using ModuleHandle = void*;
// An object of the 3D scene; created and freed by the 3D view, the state only
// remembers which object fills which slot so that a pick can be matched.
using SceneObjectHandle = void*;

// Enumerations. The fields stay plain int32 (float32 for the bond condition),
// these name their values.
namespace ChannelProfile {
constexpr int32_t P28_15 = 1, P38_17 = 2, P40_25 = 3, P49_30 = 4, P54_33 = 5, P72_49 = 6,
                  P40_22 = 7, P50_30 = 8, P52_34 = 9, Tenth = 10;
constexpr int32_t GalvanisedCount = 9, StainlessCount = 6;
} // namespace ChannelProfile
namespace ChannelMaterial {
constexpr int32_t Galvanised = 1, Stainless = 2;
}
namespace BoltSize {
constexpr int32_t None = 0, M8 = 1, M10 = 2, M12 = 3, M16 = 4, M20 = 5, M24 = 6, M30 = 7;
constexpr int32_t Count = M30; // M8 .. M30
}
namespace BoltGrade {
constexpr int32_t G4_6 = 1, G8_8 = 2, A4_50 = 3, A4_70 = 4;
}
namespace ConcreteClass { // list positions without the additional-concrete option
constexpr int32_t C12_15 = 1, C16_20 = 2, C20_25 = 3, C25_30 = 4, C30_37 = 5, C35_45 = 6,
                  C40_50 = 7, C45_55 = 8, C50_60 = 9, C55_67 = 10, C60_75 = 11, C70_85 = 12,
                  C80_95 = 13, C90_105 = 14;
constexpr int32_t Count = 14, CountWithAdditional = 16;
} // namespace ConcreteClass
namespace LoadArrangement {
constexpr int32_t Single = 1, Pair = 2, Continuous = 3, Any = 4;
}
namespace BracketVariant {
constexpr int32_t None = 0, SlabTop = 1, SlabEdge = 2, General = 3;
}
// Why the design run rejected the layout of a profile's channel, whatever
// its utilisation. A spacing above the largest or a free length below the
// shortest channel still lets every proof compute; an anchor count outside
// 2..50, no room between the end distances, or a load group longer than
// the room between the end distances (a load would stand beyond one) does
// not.
namespace ChannelLayoutFault {
constexpr int32_t None = 0, SpacingTooLarge = 1, ChannelTooShort = 2, AnchorCount = 3, NoSpacing = 4,
                  LoadsBeyondEndDistances = 5;
constexpr bool ProofsComputed(int32_t fault)
{
    return fault != AnchorCount && fault != NoSpacing && fault != LoadsBeyondEndDistances;
}
}
namespace UiLanguage {
constexpr int32_t German = 0, English = 1, Chinese = 2;
}
namespace Edition {
constexpr int32_t First = 1, Second = 2, Third = 3;
}
namespace ViewLayout {
constexpr int32_t All = 0;
constexpr int32_t Front = 1, Plan = 2, Section = 3;    // drawing tab
constexpr int32_t BracketPlan = 1, BracketSection = 2; // bracket tab
} // namespace ViewLayout
namespace ReportVariant {
constexpr int32_t Long = 0, Short = 1;
}
namespace CalculationOption {
constexpr int32_t Assessment = 1, TestReportAlphaP = 2;
}
namespace ReinforcementDensity {
constexpr int32_t Unreinforced = 1, Normal = 2, Dense = 3;
}
namespace EdgeReinforcementKind {
constexpr int32_t None = 0, EdgeBar = 1, EdgeBarWithStirrups = 2, CalculatedAtAnchor = 3;
}
namespace BondCondition { // stored as float32
constexpr float Good = 1.0f, Moderate = 2.0f;
}
namespace AnchorType {
constexpr int32_t First = 1, Last = 5;
}
// What the state validation found wrong (design/StateValidation.h); each
// kind has its message text in MsgInvalidState.
namespace StateFault {
constexpr int32_t None = 0, LoadCount = 1, ChannelProfile = 2, Material = 3, BoltSize = 4,
                  ConcreteClass = 5, ChannelLength = 6, LoadGroup = 7, Loads = 8, Member = 9,
                  Fixture = 10, Reinforcement = 11, Bracket = 12, StandardValues = 13;
constexpr int32_t Count = 13;
} // namespace StateFault

struct DesignState {
    using PerProfile = Arr<float, kProfiles>;
    using PerProfileInt = Arr<int32_t, kProfiles>;
    using PerLoad = Arr<float, kLoads>;
    using PerPointProfile = Arr2<float, kLoads, kProfiles>; // [point][profile]
    using PerProfilePoint = Arr2<float, kProfiles, kLoads>; // [profile][point]
    using PerClass = Arr<float, kConcreteClasses>;
    using BoltTable = Arr3<float, kBoltMaterials, kBoltTableSizes, kProfiles>; // [material][size][profile]
    using EdgeFactorTable = Arr2<float, kEdgeFactorRows, kProfiles>; // [row][profile]

    // 1. Resource handles and window metrics
    ModuleHandle BibDllHandle{};     // picture library (styles, icons, logos)
    ModuleHandle Bib3DDllHandle{};   // 3D library (meshes, textures)
    float PaintClientWidth{};        // px, client width seen by the paint handler
    float ResizeClientWidth{};       // px, client width seen by the resize handler

    // 2. Settings copies
    int32_t Language{};              // user-interface and report language
    int32_t SkinN{};                 // number of the visual style
    int32_t HintEnab{};              // 0/1 tool tips shown
    int32_t ZusBetonEnab{};          // 0/1 two additional cube-strength classes
    QString Skin;                    // name of the visual style
    QString Dxf_Pfad;                // initial folder of the DXF dialog
    QString Pdf_Pfad;                // PDF folder
    QString Prj_Pfad;                // project folder
    QString Update_Pfad;             // folder of downloaded updates
    QString LeztePrj_Pfad;           // file of the last project
    QString DefaultProjectName;      // base name of new and scratch projects
    QString ProgramTitleText;        // program title, ending in " v"
    QString FileCaptionText;         // text between version and file name
    QString CaptionBase;             // title + version + file caption text

    // 4. Member geometry
    float Randabstand1{};            // mm, edge distance c2,1 (beyond channel end 1)
    float Randabstand2{};            // mm, edge distance c2,2 (beyond channel end 2)
    float Randabstand3{};            // mm, edge distance c1,2 (away from +Vy)
    float Randabstand4{};            // mm, edge distance c1,1 (towards +Vy)
    float BetonDicke{};              // mm, member thickness

    // 5. View state
    float UserZoom{};                // px per mm the user zoomed the drawing and bracket tabs to (DrawManualZoom)
    int32_t CurrentViewMode{};       // ViewLayout

    // 6. Shared result cells of the rules and drawings
    float RangeMin{};                // lower end of the last asked range
    float RangeMax{};                // upper end of the last asked range
    double Pi{};                     // pi, 4 arctan(1)
    QString ScratchText;             // edit text buffer, label composing buffer

    // 7. Main inputs and drawing constants
    int32_t Material{};              // ChannelMaterial
    int32_t Vgrund{};                // 1 cracked, 0 uncracked concrete
    int32_t Lasttyp{};               // LoadArrangement
    float BetonDeckung{};            // mm, concrete cover
    float VerschibDef{};             // mm, sliding range +-x of the load group
    float DimTickLength{};           // mm x zoom, dimension-line end length
    float DimDotRadius{};            // mm x zoom, dimension-line end circle radius
    float Anbauteildicke{};          // mm, fixture thickness
    float LoadArrowLength{};         // mm x zoom, drawn load arrow length
    float Lastabst{};                // mm, spacing of paired and continuous loads
    int32_t ScratchInt{};            // shared integer result cell
    int32_t AnzahlLast{};            // number of loads 1..50

    // 8. Load table
    PerLoad LoadX;                   // mm, x of each load as used
    PerLoad KraftVx;                 // kN, design shear along the channel
    PerLoad KraftVy;                 // kN, design shear across the channel
    PerLoad KraftX1;                 // mm, x of each load-grid row as entered
    Arr2<float, kProfiles, kLoads> KraftN; // kN, design tension [profile][load]
    PerLoad LastNg;                  // kN, characteristic permanent tension
    PerLoad LastNq;                  // kN, characteristic variable tension
    PerLoad LastVyg;                 // kN, characteristic permanent shear Vy
    PerLoad LastVyq;                 // kN, characteristic variable shear Vy
    PerLoad LastVxg;                 // kN, characteristic permanent shear Vx
    PerLoad LastVxq;                 // kN, characteristic variable shear Vx

    // 9. T-bolt, fixture and anchor drawing data
    PerProfileInt Durchmesser;       // BoltSize per profile, 0 = none
    float BoltLength{};              // mm, T-bolt length
    int32_t BoltLengthChosen{};      // 0/1 the user chose BoltLength in the result window; the redraw keeps it while it is long enough
    Arr2<float, kBoltSizeRows, kBoltNutColumns> BoltNutTable; // mm, [size][column 0..11]
    int32_t AnchorType{};            // anchor shape 1..5 of the current profile
    float Abstand{};                 // mm, stand-off of the fixture, 0 = none
    float Zahnschebendicke{};        // mm, toothed plate of a bracket
    float KonAr2OverEdge{};          // mm, bracket protrusion beyond edge c1,1
    float KonDepthInMember{};        // mm, bracket depth lying on the member
    Arr2<float, kAnchorTypes, kAnchorColumns> AnchorTable; // mm, [shape][column 1..12]

    // 10. Channel
    Arr2<float, kProfiles, kProfileColumns> ProfileTable; // mm, [profile][column 1..20]
    float ChannelLength{};           // mm, channel length L
    PerProfile AnchorSpacing;        // mm, anchor spacing s
    int32_t Schienenprofil{};        // current profile 1..10
    int32_t SelectedProfile{};       // profile chosen by the last run, 0 before
    PerProfileInt AnzahlAnker;       // number of anchors n, at least 2

    // 12. Partial factors and material data
    float GammaMsa{};                // steel failure of the anchor
    float GammaMsca{};               // connection anchor/channel, tension
    float GammaMsl{};                // local flexure of the lips
    float GammaMsflex{};             // flexure of the channel
    Arr<float, kBoltGrades> GammaMsBolt;  // T-bolt tension, per grade
    Arr<float, kBoltGrades> GammaMsVBolt; // T-bolt shear, per grade
    PerClass PullOutConcreteFactor;  // factor on NRkp per concrete class
    float GammaMc{};                 // concrete failure modes
    float GammaMsRe{};               // divisor of the reinforcement resistances
    int32_t Werkstoffgute{};         // bolt material 1 galvanised, 2 stainless
    int32_t Betongute{};             // ConcreteClass, list position from 1

    // 13. Per-profile product arrays and further inputs
    PerProfile ChannelWidth;         // mm, b_ch
    PerProfile ChannelHeight;        // mm, h_ch
    PerProfile ChannelIy;            // mm^4, moment of inertia
    PerProfile ChannelEndOffset;     // mm, outer anchor to channel end
    PerProfile MinAnchorSpacing;     // mm
    PerProfile MaxAnchorSpacing;     // mm
    PerProfile EffectiveEmbedmentDepth; // mm, h_ef
    PerProfile MinEdgeDistance;      // mm
    PerProfile NRksc;                // kN, connection anchor/channel, tension
    PerProfile NRksl;                // kN, lip flexure, tension
    PerProfile LipFailureSpacing;    // mm, neighbour load reduces lip resistance below it
    PerProfile MRksflex;             // N m, channel bending resistance
    PerProfile NRkp;                 // kN, pull-out for the lowest concrete class
    PerProfile AlphaCh;              // channel factor of the cone resistance
    PerProfile VRksl;                // kN, lip flexure, shear
    PerProfile VRksc;                // kN, connection anchor/channel, shear
    PerProfile PsiReVProfileNone;    // edge factor without edge reinforcement
    PerProfile PsiReVProfileEdgeBar; // edge factor with edge bar
    PerProfile PsiReVProfileStirrups; // edge factor with edge bar and stirrups
    PerProfile CcrN;                 // mm, characteristic edge distance of the cone
    PerProfile ScrN;                 // mm, characteristic spacing of the cone
    float Einspanngrad{};            // bolt restraint under stand-off, 1..2
    float KonsoleEinspanngrad{};     // bracket restraint (shown only)
    int32_t BemesEnable{};           // 1 design loads, 0 characteristic loads
    float WertYG{};                  // gamma_G of permanent loads
    float WertYQ{};                  // gamma_Q of variable loads
    QString DxfProgramFolder;        // program folder stored by the DXF export
    QString DxfFileName;             // file written by the last DXF export
    int32_t ReinforcementDensity{};  // ReinforcementDensity
    Arr<float, kCubeStrengths> ConcreteCubeStrength; // N/mm2, per concrete list entry
    float PsiUcrN{};                 // 1.4 uncracked, 1.0 cracked
    float PryOutFactor{};            // pry-out to cone resistance
    float PsiReV{};                  // edge reinforcement factor 1.0/1.2/1.4
    float EdgeFactorC1{};            // edge resistance factor towards c1
    float EdgeFactorC2{};            // edge resistance factor towards a channel end
    float GammaMscaShear{};          // connection anchor/channel, shear

    // 14. Bolt tables [material][size][profile]
    BoltTable BoltTensionResistance; // kN; above 1000 = lower grade, value - 1000
    BoltTable BoltShearResistance;   // kN
    BoltTable BoltBendingResistance; // N m
    Arr3<int32_t, kBoltMaterials, kBoltTableSizes, kProfiles> BoltTypeTable; // 2 own type, 1 other, 0 none

    // 15. Bolt spacing, report kind and results of the load positions
    float MinBoltSpacing{};          // mm, least centre distance of two T-bolts
    PerProfile NRksa;                // kN, anchor steel resistance
    int32_t ReportKind{};            // ReportVariant
    PerProfile LoadShiftHalfRange;   // mm, half the range the load group moved
    PerLoad ShiftedLoadX;            // mm, x of each load in the examined position
    PerProfile MaxAnchorTension;     // kN
    PerProfile MaxAnchorShear;       // kN
    int32_t MaxTensionLoadIndex{};   // load with the largest tension
    int32_t MaxShearLoadIndex{};     // load with the largest |Vy|
    PerProfile MaxLoadTension;       // kN
    float MaxLoadShearY{};           // kN, largest |Vy| of the loads
    PerPointProfile AnchorTension;   // kN, per anchor
    PerPointProfile AnchorShearY;    // kN, per anchor
    PerPointProfile AnchorX;         // mm, x of each anchor

    // 16. Flags of the load group and of the results
    int32_t VerschibDefEnable{};     // 0/1 load group may slide
    int32_t ResultsValid{};          // 0/1 results belong to the current input

    // 17. Factors and utilisations per proof
    PerProfile PsiChSN;              // neighbouring anchors, cone
    PerProfile PsiChEN;              // edge factor, cone
    PerPointProfile PsiChCN;         // corner factor, cone
    PerProfile PsiReN;               // shell spalling, cone
    PerPointProfile UtilAnchorSteelN; // anchor steel, tension
    PerPointProfile UtilAnchorChannelN; // anchor/channel, tension
    PerPointProfile UtilLipsN;       // lips, tension, per load
    PerPointProfile UtilBoltN;       // T-bolt, tension, per load
    PerProfile UtilChannelFlexure;   // channel flexure
    PerPointProfile UtilPulloutN;    // pull-out
    PerPointProfile UtilConeN;       // concrete cone
    PerPointProfile UtilAnchorChannelVy; // anchor/channel, shear Vy
    PerPointProfile PsiChCVC1;       // corner factor of the edge proof towards c1
    PerPointProfile PsiChCVC21;      // corner factor towards c2,1
    PerPointProfile PsiChCVC22;      // corner factor towards c2,2
    PerPointProfile UtilPryout;      // pry-out
    Arr3<float, kLoads, kEdges, kProfiles> UtilEdgeFailure; // [point][edge 1..3][profile]
    PerPointProfile UtilConcreteV;   // larger of pry-out and present edges
    PerPointProfile UtilLipsVy;      // lips, shear Vy, per load
    PerPointProfile UtilBoltVy;      // T-bolt, shear Vy, per load
    PerPointProfile UtilBoltVyLever; // T-bolt, shear with lever arm
    PerPointProfile BoltLeverShearResistance; // kN
    PerPointProfile BoltMomentResistance;     // kN cm, reduced
    PerProfile ChannelFlexureMEd;    // kN mm, design moment of the channel
    // Design resistances the proofs divided by (kN): per profile where all
    // anchors share one, per anchor or load where neighbours, corners, edges
    // or the bolt's own tension change it. Kept so that a shown proof can
    // name the resistance of its own element, also where it carries nothing.
    PerProfile ResistanceAnchorSteelN;   // N_Rd,s,a
    PerProfile ResistanceAnchorChannelN; // N_Rd,s,c
    PerProfile ResistancePulloutN;       // N_Rd,p
    PerProfile ResistanceAnchorChannelVy; // V_Rd,s,c,y
    PerPointProfile ResistanceConeN;     // N_Rd,c of each anchor
    PerPointProfile ResistancePryout;    // V_Rd,cp of each anchor
    Arr3<float, kLoads, kEdges, kProfiles> ResistanceEdgeFailure; // V_Rd,c [point][edge 1..3][profile]
    PerPointProfile ResistanceLipsN;     // N_Rd,s,l of each load, reduced by close neighbours
    PerPointProfile ResistanceLipsVy;    // V_Rd,s,l,y of each load, reduced alike
    PerPointProfile ResistanceBoltN;     // N_Rd,s of the T-bolt at each load
    PerPointProfile ResistanceBoltVy;    // V_Rd,s of that T-bolt, with lever arm when standing off
    // What the load proofs used, kept so that a shown proof names it: the
    // bolt size (BoltSize, 0 none) whose table values the bolt proofs of
    // each load were made with, the profile's bolt once the run has settled
    // it; the factor psi_s,l the lips of each load were reduced
    // by (1 without a close neighbour) and the spacing of the neighbouring
    // T-bolt that set it (mm, 0 none).
    Arr2<int32_t, kLoads, kProfiles> ProofBoltSize;
    PerPointProfile LipSharingFactorUsed;
    PerPointProfile LipSharingSpacingUsed;

    // 18. Washer tables, edge records and profile summary
    Arr<float, kBoltSizeRows> WasherThickness; // mm, by bolt size 0..7
    Arr<float, kBoltSizeRows> WasherDiameter;  // mm, by bolt size 0..7
    int32_t Randabstand4Enable{};    // 0/1 edge c1,1 exists
    int32_t Randabstand4EdgeProof{}; // 0/1 edge proof towards c1,1 required
    int32_t Randabstand3Enable{};    // 0/1 edge c1,2 exists
    int32_t Randabstand3EdgeProof{}; // 0/1 edge proof towards c1,2 required
    int32_t Randabstand1Enable{};    // 0/1 edge c2,1 exists
    int32_t Randabstand1EdgeProof{}; // 0/1 edge proof towards c2,1 required
    int32_t Randabstand2Enable{};    // 0/1 edge c2,2 exists
    int32_t Randabstand2EdgeProof{}; // 0/1 edge proof towards c2,2 required
    float ShearEdgeDistance{};       // mm, c1 in the direction of the shear
    PerProfile PsiReVProfile;        // edge factor of the edge reinforcement kind
    PerProfile PsiChSV;              // neighbouring anchors, edge towards c1
    float PsiChSVEnd{};              // the same towards the channel ends (1.0)
    PerProfile PsiChHV;              // thickness factor of the edge resistance
    int32_t ProfilesToDesign{};      // profiles the run computes
    PerProfile ProfileMaxUtilAnchors; // largest anchor utilisation
    PerProfile ProfileMaxUtilLoads;  // largest load-point utilisation
    PerProfile ProfileMaxUtil;       // largest utilisation of all proofs
    int32_t DrawManualZoom{};        // 0/1 user zoomed, panel grows
    QString TitleFrontView;          // view title
    QString TitlePlanView;           // view title
    QString TitleSectionView;        // view title
    QString NoProfileDesignedText;   // section title's note while no run chose the profile

    // 19. Maxima and interactions per point
    PerProfilePoint UtilAnchorMax;   // largest utilisation per anchor
    PerProfilePoint UtilLoadPoint;   // largest utilisation per load point
    PerProfile MaxAnchorTensionLoadX; // mm, load 1 x giving MaxAnchorTension
    PerProfile MaxAnchorShearLoadX;  // mm, load 1 x giving MaxAnchorShear
    PerProfile GoverningLoadX;       // mm, load 1 x of the governing position
    PerProfileInt MaxAnchorTensionAnchor; // anchor of MaxAnchorTension
    PerProfileInt MaxAnchorShearAnchor;   // anchor of MaxAnchorShear
    PerProfileInt DecisiveAnchor;    // decisive anchor
    PerProfileInt DecisiveLoad;      // decisive load point
    PerProfilePoint UtilInteractionBolt;      // T-bolt N-V interaction
    PerProfilePoint UtilInteractionLoadPoint; // interaction at the load point
    PerProfilePoint UtilInteractionAnchorSteel; // anchor steel interaction
    PerProfilePoint UtilInteractionAnchorConcrete; // concrete interaction at the anchor
    PerPointProfile AnchorDistC22;   // mm, anchor to edge c2,2
    PerPointProfile AnchorDistC21;   // mm, anchor to edge c2,1
    PerPointProfile UtilConcreteN;   // larger of pull-out and cone, >= 0

    // 20. Drawing state of the member
    float EdgeDrawCap{};             // mm, largest edge distance drawn to scale
    float FaceSpacerThickness{};     // mm, washer or spacer drawn on the face under a stand-off

    // 21. Supplementary tension reinforcement
    int32_t ZbewehrungEnable{};      // 0/1 supplementary tension reinforcement
    PerProfile DurchmesBug;          // mm, bar diameter
    PerProfile AnzAnker;             // bars per anchor
    PerProfile Bugelform;            // bar shape item 0/1
    float TensionReinforcementBond{}; // BondCondition of the tension bars
    PerProfile zbzLb;                // mm, anchorage length of the bars
    int32_t StirrupTurned{};         // 0/1 hooked stirrup legs turned along the channel
    float BarClearance{};            // mm, gap channel to bars in the drawings
    float FykReinforcement{};        // N/mm2, yield strength of rebar
    float GammaMsReinf{};            // gamma_Ms,re of rebar
    PerPointProfile UtilTensionReinfSteel;     // rebar steel per anchor
    PerPointProfile UtilTensionReinfAnchorage; // rebar anchorage per anchor
    PerClass BondStrengthGood;       // N/mm2, good bond
    PerClass BondStrengthPoor;       // N/mm2, moderate bond

    // 22. Edge (shear) reinforcement, messages and sliding range
    int32_t RandBewehrung{};         // EdgeReinforcementKind
    PerProfile DurchmesRand2;        // mm, edge bar diameter
    PerProfile RandDurchmesBugUsed;  // mm, stirrup diameter in effect
    PerProfile RandBugelAbstand;     // mm, stirrup spacing
    QString MsgNoBoltForLoadDistance;      // message text
    QString MsgLoadsOutsideRail;           // message text
    QString MsgEdgeReinforcementNeedsEdge; // message text
    PerProfile LoadShiftMinX;        // mm, left end of the load shift range
    PerProfile LoadShiftMaxX;        // mm, right end of the load shift range
    QString MsgSaveProject;          // question text
    QString MsgProjectFileMissing;   // message text
    PerProfile UtilReinforcementSteelV;     // shear reinforcement steel
    PerProfile UtilReinforcementAnchorageV; // shear reinforcement anchorage
    PerProfile rbqLbZ;               // mm, anchorage length of edge reinforcement
    PerProfile RandAnzAnker;         // stirrups per anchor
    PerProfile RandDurchmesBug;      // mm, stirrup diameter chosen (6 for auto)
    PerProfile RandDurchmesBugAlt;   // mm, second stirrup diameter for drawings
    PerProfile Bugelform2;           // stirrup shape item 0/1
    float Verbund{};                 // BondCondition of the edge reinforcement
    PerProfileInt DecisiveLeverLoad; // load point of the largest lever-arm use
    PerProfileInt ShearReinfAnchor;  // anchor governing the shear reinforcement
    PerProfile TensionReinfNRk;      // N, tension reinforcement steel resistance
    PerProfile ShearReinfNRk;        // kN, shear reinforcement steel resistance
    PerProfile TensionReinfNRda;     // N, tension reinforcement anchorage resistance
    PerProfile ShearReinfNEd;        // kN, tension in the shear reinforcement
    PerProfile ShearReinfNRda;       // kN, shear reinforcement anchorage resistance
    PerProfile UtilReinforcementSteelN;     // tension reinforcement steel
    PerProfile UtilReinforcementAnchorageN; // tension reinforcement anchorage

    // 23. Edition, material tables, options and profile count
    int32_t Firma_Nom{};             // Edition
    PerProfile MinChannelLength;     // mm, shortest channel length
    PerProfile NRksaGalvanised;      // kN
    PerProfile NRksaStainless;       // kN
    PerProfile NRkscGalvanised;      // kN
    PerProfile NRkscStainless;       // kN
    PerProfile NRkslGalvanised;      // kN
    PerProfile NRkslStainless;       // kN
    EdgeFactorTable PsiReVTablesGalvanised;  // option 1, [row 1..3][profile]
    EdgeFactorTable PsiReVTablesStainless;   // option 1, [row 1..3][profile]
    EdgeFactorTable PsiReVTablesGalvanised2; // option 2, [row 1..3][profile]
    EdgeFactorTable PsiReVTablesStainless2;  // option 2, [row 1..3][profile]
    int32_t CalcOption{};            // CalculationOption
    float AllowedUtilisation{};      // report limit, 1.0 or 1.03
    PerProfile MRksflexGalvanised;   // N m
    PerProfile MRksflexStainless;    // N m
    PerProfile VRkslGalvanised;      // kN
    PerProfile VRkslStainless;       // kN
    PerProfile VRkscGalvanised;      // kN
    PerProfile VRkscStainless;       // kN
    PerProfileInt BoltGrade;         // BoltGrade used per profile
    int32_t QZP_ETA{};               // 1 or 2, assessment-values notes with 2
    int32_t ProfileCount{};          // profiles of the material: 9 or 6

    // 24. Result panel, check messages and flags, reinforcement legs
    PerPointProfile ReinforcementProofOk;     // 1.0 concrete passes without rebar
    int32_t SilentCommit{};          // 0/1 store inputs without redrawing
    QString MsgAnchorSpacingTooSmall;         // message text
    QString MsgAnchorSpacingTooLarge;         // message text
    QString MsgNoBoltForSpacing;              // message text
    uint8_t ThicknessTooSmallFlag{}; // 0/1 member too thin, calculation refused
    QString MsgMemberTooThin;                 // message text
    QString MsgSlidingRangeTooLarge;          // message text
    QString MsgTensionReinforcementLegTooLong; // message text
    QString MsgShearReinforcementLegTooLong;  // message text
    uint8_t LoadsOutsideFlag{};      // 0/1 loads or bracket outside, calculation refused
    QString MsgLoadsOutsideChannel;           // message text
    PerPointProfile InteractionConcretePow;   // beta_N^1.5 + beta_V^1.5
    PerPointProfile InteractionConcreteSum;   // beta_N + beta_V
    PerPointProfile InteractionReinforcement; // interaction with rebar
    PerProfile minSchenkelLgZ;       // mm, leg of the tension reinforcement
    PerProfile minSchenkelLgQ;       // mm, leg of the edge reinforcement
    PerProfile ShearReinfEccentricity; // mm, shear rebar to shear load line
    PerProfile ShearReinfLeverArm;   // mm, internal lever arm
    PerProfile ShearReinfVEd;        // kN, shear of the decisive anchor
    PerProfile MaxBetaNReinforced;   // largest tension use with rebar
    PerProfile MaxBetaVReinforced;   // largest shear use with rebar

    // 25. Bracket record and bracket analysis
    float KonAr1{};                  // mm, back protrusion a_r1
    float KonAr2{};                  // mm, front protrusion a_r2
    float KonH{};                    // mm, bracket height
    float KonB{};                    // mm, bracket width along the channel
    float KonBp{};                   // mm, foot plate width
    float KonCp{};                   // mm, plate distance
    float KonBoltDs{};               // mm, bracket bolt spacing
    Arr<float, kLoads> KonBoltX;     // mm, x of each bracket bolt 1..50
    int32_t KonBerJ{};               // BracketVariant of the position
    int32_t KonBoltAnz{};            // number of bracket bolts 1..50
    float KonDx{};                   // mm, sliding tolerance +- of the bracket
    float KonNd{};                   // kN, design normal force
    float KonVyd{};                  // kN, design shear Vy
    float KonVxd{};                  // kN, design shear Vx
    float KonMxd{};                  // kNm, design moment
    float KonMyd{};                  // kNm, design moment
    float KonMzd{};                  // kNm, design moment
    float KonMxdEnd{};               // kNm, moment moved to the channel axis
    float KonMydEnd{};               // kNm, moment moved to the channel axis
    float KonMzdEnd{};               // kNm, moment moved to the channel axis
    float SlotLength{};              // mm, slotted hole length
    int32_t LanglochEnable{};        // 0/1 slotted holes
    int32_t DruckpunktEnable{};      // 0/1 predefined pressure point
    Arr2<float, kBoltSizeRows, kLoads> BracketBoltForces; // kN, [bolt size][bolt]
    Arr<float, kBoltSizeRows> BracketPeakCompression;     // N/mm2 per bolt size, 0 none
    Arr2<float, kBoltSizeRows, kNeutralAxisEntries> BracketNeutralAxis; // [bolt size][entry 1..8]
    PerClass ConcreteEcm;            // N/mm2, mean modulus per concrete class
    Arr<float, kLoads> BracketBoltXRel; // mm, bolt x from the plate edge on the member
    float KonX{};                    // mm, variant 3 position from channel end 1
    float KonAy{};                   // mm, load distance a_y
    float KonAx{};                   // mm, load distance a_x
    float KonAz{};                   // mm, load distance a_z
    float KonLoadArmY{};             // mm, lever used by the analysis
    float KonLoadArmX{};             // mm, lever used by the analysis
    float KonLoadArmZ{};             // mm, lever used by the analysis
    float KonRiAb{};                 // mm, variant 2 lip distance a
    QString MsgBoltPositionWrong;          // message text
    QString MsgBracketBeyondMemberLeft;    // message text
    QString MsgBracketBeyondMemberRight;   // message text

    // 26. 3D view state
    Arr<QString, kModelResources> ModelResourceNames; // mesh and texture names 1..6
    Arr<SceneObjectHandle, kSceneObjects> Scene3DObjects; // scene objects by slot
    float SceneScale{};              // scale of the 3D scene 0.5..3
    int32_t SceneMouseX{};           // px, last mouse x in the 3D viewer
    int32_t SceneMouseY{};           // px, last mouse y in the 3D viewer
    SceneObjectHandle PickedObject{}; // scene object under the mouse

    // 27. Texts of the input pages and the stand-off drawing
    QString MaterialSuffixText;      // suffix of the galvanised profile names ("fv")
    QString MsgInvalidNumber;        // "%1" is the text that is not a number
    QString MsgWholeNumbersOnly;     // a decimal separator typed into a whole-number edit
    // 28. State validation and anchorage of the supplementary reinforcement
    Arr<QString, StateFault::Count + 1> MsgInvalidState; // message text by StateFault 1..13
    PerProfileInt TensionReinfAnchored; // 0/1 the sizing ended with the tension bars' hook fitting
    PerProfileInt ShearReinfAnchored;   // 0/1 the sizing ended with the stirrups' hook fitting
    PerProfileInt LayoutFault;          // ChannelLayoutFault the last run found for the profile
    PerProfileInt AnchorCountEntered;   // anchor count as entered, before the run brought it into 2..50
    QString MsgChannelTooShort;         // message text, the lengths follow
    QString MsgAnchorCountInvalid;      // message text, the count follows
    QString MsgLoadsBeyondEndDistances; // message text, the group's length and the room follow

    // Field by field, texts by their characters and numbers by value (a NaN
    // equals nothing, so a state holding one is never equal).
    bool operator==(const DesignState&) const = default;
};

} // namespace brevanto
