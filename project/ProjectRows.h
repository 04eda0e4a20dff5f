#pragma once
// Typed rows of the project file, one struct per table, and the description
// of every column: its name and SQL type as the file holds them, how a value
// is bound (the codec) and the limits a value read back must pass.
//
// A row carries every column of its table. Writers pick the columns that
// apply (an update of an unticked edge leaves its distance as stored); a row
// read back has passed the same limits the page would have applied to a typed
// value, so no index or count from a file can reach past the core's arrays.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace brevanto {

// ---------------------------------------------------------------- rows

// PositionNames VARCHAR (25): the longest name a position takes.
inline constexpr int kPositionNameLength = 25;

struct Menu01PositionRow {
    int32_t KonBerJ = 0;        // BracketVariant 0..3
    QString PositionNames;
    int32_t PositionStuk = 1;   // piece count
    bool operator==(const Menu01PositionRow&) const = default;
};

// The position worked on last (chosen, added, current at a save), so that
// Open returns the engineer to it. A table of its own, which files saved
// before it existed lack: they open on the last position of the list.
struct Menu01AktuellePositionRow {
    QString AktuellePosition;
    bool operator==(const Menu01AktuellePositionRow&) const = default;
};

struct Menu01ProjektverwaltungRow {
    QString Bauvorhaben;
    QString Bauteil;
    QString BuroFirma;          // memo text, lines separated by line breaks
    QString Bearbeiter;
    QDate Datum;                // written ISO (yyyy-MM-dd)
    bool operator==(const Menu01ProjektverwaltungRow&) const = default;
};

struct Menu02SchieneschraubeRow {
    QString PositionNames;
    int32_t Material = 0;             // item of CB_Material
    int32_t Schienenprofil = 0;       // item of CB_Schienenprofil, 0 "Alle Schienen"
    int32_t TypLange = 0;             // item of CB_TypLange, 0 standard length
    int32_t Lange = 0;                // item of CB_Lange
    float Edit_Lange = 0;             // mm, E_Lange
    bool AnzahlAnkerEnable = false;   // E_AnzahlAnker enabled
    bool ZusSchAnkerEnable = false;   // ChB_ZusSchAnker ticked
    double AnzahlAnker = 2;           // E_AnzahlAnker, stored whole
    double Anbauteildicke = 0;        // mm, E_Anbauteildicke, stored whole
    int32_t Werkstoffgute = 0;        // item of CB_Werkstoffgute
    int32_t Durchmesser = 0;          // item of CB_Durchmesser, 0 "auto"
    bool AbstMontEnable = false;      // ChB_AbstMont ticked
    double Abstand = 0;               // mm, E_Abstand, stored whole
    float Einspanngrad = 1;           // E_Einspanngrad, 1.0..2.0, decimal kept
    bool KonsoleEnable = false;       // position has a bracket variant
    bool LanglochEnable = false;      // ChB_Langloch ticked
    double Zahnschebendicke = 0;      // mm, E_Zahnschebendicke, stored whole
    float KonsoleEinspanngrad = 1;    // E_KonsoleEinspanngrad, decimal kept
    bool operator==(const Menu02SchieneschraubeRow&) const = default;
};

struct Menu03BetonRow {
    QString PositionNames;
    bool BetonNormal = true;            // RB_BetonNormal
    bool BetonLeicht = false;           // RB_BetonLeicht (written, never read)
    int32_t Betongute = 0;              // item of CB_Beton
    bool BetonRohdichteEnable = false;  // CB_BetonRohdichte enabled (written, never read)
    int32_t BetonRohdichte = -1;        // item of CB_BetonRohdichte, -1 none (written, never read)
    int32_t Vgrund = 0;                 // item of CB_Vgrund, 0 cracked
    float BetonDicke = 0;               // mm, E_BetonDicke
    float BetonDeckung = 0;             // mm, E_BetonDeckung
    bool Randabstand1Enable = false;    // ChB_Randabstand1 (c2,1)
    float Randabstand1 = 0;             // mm, E_Randabstand1
    bool Randabstand2Enable = false;    // ChB_Randabstand2 (c2,2)
    float Randabstand2 = 0;             // mm, E_Randabstand2
    bool Randabstand3Enable = false;    // ChB_Randabstand3 (c1,2)
    float Randabstand3 = 0;             // mm, E_Randabstand3
    bool Randabstand4Enable = false;    // ChB_Randabstand4 (c1,1)
    float Randabstand4 = 0;             // mm, E_Randabstand4
    // The chosen class itself, as its characteristic cube strength (N/mm²):
    // the item of CB_Beton counts in a list whose length is an option of
    // each computer. 0: not recorded (a file written before it was).
    float BetonguteWurfel = 0;
    bool operator==(const Menu03BetonRow&) const = default;
};

struct Menu04BewehrungRow {
    QString PositionNames;
    bool Unbewehrter = false;   // RB_Unbewehrter
    bool Normal = true;         // RB_Normal
    bool Dicht = false;         // RB_Dicht
    bool operator==(const Menu04BewehrungRow&) const = default;
};

struct Menu05ZulagebewehrungRow {
    QString PositionNames;
    float zbzLb = 0;                 // mm, design state's zbzLb of the current profile
    bool ZbewehrungEnable = false;   // ChB_Zbewehrung
    int32_t DurchmesBug = 0;         // item of CB_DurchmesBug, 0 "auto"
    int32_t AnzAnker = 0;            // item of CB_AnzAnker
    float minSchenkelLgZ = 0;        // mm, E_SchenkelLgZ
    int32_t Verbund = 0;             // item of CB_Verbund -> TensionReinforcementBond
    int32_t Bugelform = 0;           // item of CB_Bugelform
    bool operator==(const Menu05ZulagebewehrungRow&) const = default;
};

struct Menu06RbewehrungRow {
    QString PositionNames;
    bool SteckerBu = true;           // RB_SteckerBu
    bool GeschloseneBu = false;      // RB_GeschloseneBu
    float rbqLbZ = 0;                // mm, design state's rbqLbZ of the current profile
    int32_t RandBewehrung = 0;       // item of CB_RandBewehrung, 0..3
    int32_t DurchmesRand2 = 0;       // item of CB_DurchmesRand2
    int32_t DurchmesBug = 0;         // item of the page's CB_DurchmesBug
    int32_t AnzAnker = 0;            // item of the page's CB_AnzAnker
    float minSchenkelLgQ = 0;        // mm, E_SchenkelLgQ
    int32_t Verbund2 = 0;            // item of CB_Verbund2 -> Verbund
    int32_t Bugelform2 = 0;          // item of CB_Bugelform2
    bool operator==(const Menu06RbewehrungRow&) const = default;
};

struct Menu07BelastungRow {
    QString PositionNames;
    int32_t Lasttyp = 0;             // item of CB_Lasttyp, stored as the text '0'..'3'
    bool BemesEnable = true;         // ChB_Bemes ticked: design values
    float WertYG = 1.35f;            // E_WertYG
    float WertYQ = 1.5f;             // E_WertYQ
    float Lastabst = 0;              // mm, E_Lastabst
    double AnzahlLast = 1;           // E_AnzahlLast, stored whole
    bool VerschibDefEnable = false;  // ChB_VerschibDef
    double VerschibDef = 0;          // mm, E_VerschibDef, stored whole
    bool operator==(const Menu07BelastungRow&) const = default;
};

// One row of the load grid StrGrid of Form07_Belastung, from the design
// state's load arrays: KraftN of the chosen profile, KraftVy, KraftVx, KraftX1
// (grid columns 1..4 with design values), LastNg..LastVxq (columns 5..10 with
// characteristic values); kN and mm.
struct Menu07LastGridRow {
    QString PositionNames;
    QString LastNames;               // column 0: load-name prefix + number
    float KraftN = 0, KraftVy = 0, KraftVx = 0, KraftX1 = 0;
    float LastNg = 0, LastNq = 0, LastVyg = 0, LastVyq = 0, LastVxg = 0, LastVxq = 0;
    float KraftX2 = 0;               // the position again (= KraftX1)
    bool operator==(const Menu07LastGridRow&) const = default;
};

// Form09_1_Konsolenabmessungen; lengths in mm, stored whole.
struct Menu09_1KonsolenabmessungenRow {
    QString PositionNames;
    double KonAr1 = 0, KonAr2 = 0, KonH = 0, KonB = 0; // E_KonAr1, E_KonAr2, E_KonH, E_KonB
    bool DruckpunktEnable = false;                    // ChB_Druckpunkt
    double KonBp = 0, KonCp = 0;                      // E_KonBp, E_KonCp
    double KonBoltDs = 0, KonBoltAnz = 1;             // E_KonDS, E_KonAnz (1..50)
    bool KonDxEnable = false;                         // ChB_Kon_Dx
    double KonDx = 0;                                 // E_Kon_Dx
    bool operator==(const Menu09_1KonsolenabmessungenRow&) const = default;
};

// Form09_2_Konsolenabmessungen; lengths in mm, stored whole.
struct Menu09_2KonsolenabmessungenRow {
    QString PositionNames;
    double KonAr1 = 0, KonAr2 = 0, KonH = 0, KonB = 0; // E_2_KonAr1, E_2_KonAr2, E_2_KonH, E_2_KonB
    double KonRiAb = 0;                               // E_2_KonA
    double KonBoltDs = 0, KonBoltAnz = 1;             // E_2_KonDS, E_2_KonAnz (1..50)
    bool KonDxEnable = false;                         // ChB_2_Kon_Dx
    double KonDx = 0;                                 // E_2_Kon_Dx
    bool operator==(const Menu09_2KonsolenabmessungenRow&) const = default;
};

// One row of the bolt grid StrGrid_3_Kon of Form09_3_Konsolenabmessungen.
struct Menu09_3BoltGridRow {
    QString PositionNames;
    QString BoltNames;   // column 0 (BoltNamePrefix + number)
    float KonBoltX = 0;  // mm from the bracket's left end
    bool operator==(const Menu09_3BoltGridRow&) const = default;
};

// Form09_3_Konsolenabmessungen; lengths in mm, stored whole.
struct Menu09_3KonsolenabmessungenRow {
    QString PositionNames;
    double KonX = 0, KonAr1 = 0, KonAr2 = 0, KonB = 0; // E_3_KonX, E_3_KonAr1, E_3_KonAr2, E_3_KonB
    bool DruckpunktEnable = false;                    // ChB_3_Druckpunkt
    double KonBp = 0, KonCp = 0;                      // E_3_KonBp, E_3_KonCp
    bool KonDxEnable = false;                         // ChB_3_Kon_Dx
    double KonDx = 0;                                 // E_3_Kon_Dx
    bool operator==(const Menu09_3KonsolenabmessungenRow&) const = default;
};

// Form10_1_KonsolenBelastung: E_KonAx, E_KonAz (mm, whole), E_KonNd, E_KonVyd,
// E_KonVxd (kN), ChB_Brandbelastung, CB_Feuerwiderst, CB_Beflammungs.
struct Menu10_1KonsolenBelastungRow {
    QString PositionNames;
    double KonAx = 0, KonAz = 0;
    float KonNd = 0, KonVyd = 0, KonVxd = 0;
    bool BrandbelastungEnable = false;
    int32_t Feuerwiderst = 0, Beflammungs = 0;
    bool operator==(const Menu10_1KonsolenBelastungRow&) const = default;
};

// Form10_2_KonsolenBelastung: the same with E_2_KonAy in place of E_KonAx and
// the controls named with "_2_".
struct Menu10_2KonsolenBelastungRow {
    QString PositionNames;
    double KonAy = 0, KonAz = 0;
    float KonNd = 0, KonVyd = 0, KonVxd = 0;
    bool BrandbelastungEnable = false;
    int32_t Feuerwiderst = 0, Beflammungs = 0;
    bool operator==(const Menu10_2KonsolenBelastungRow&) const = default;
};

// Form10_3_KonsolenBelastung: E_3_KonAx, E_3_KonAy (mm, whole), E_3_KonNd,
// E_3_KonVyd, E_3_KonVxd (kN), E_3_KonMzd, E_3_KonMxd, E_3_KonMyd (kNm),
// ChB_3_Brandbelastung, CB_3_Feuerwiderst, CB_3_Beflammungs.
struct Menu10_3KonsolenBelastungRow {
    QString PositionNames;
    double KonAx = 0, KonAy = 0;
    float KonNd = 0, KonVyd = 0, KonVxd = 0, KonMzd = 0, KonMxd = 0, KonMyd = 0;
    bool BrandbelastungEnable = false;
    int32_t Feuerwiderst = 0, Beflammungs = 0;
    bool operator==(const Menu10_3KonsolenBelastungRow&) const = default;
};

// ---------------------------------------------------------------- columns

enum class SqlType { Integer, Float, Varchar };

// How a row value becomes the bound value and back.
enum class Codec {
    Index,     // int32 list index, bound as an integer
    Whole,     // parsed number in an INTEGER column: rounded half away from zero
    Decimal,   // float32, bound as its shortest decimal form (1.35f -> 1.35)
    YesNo,     // bool, the texts 'true' / 'false'
    Text,      // text, never NULL
    IndexText, // int32 list index, bound as its decimal text ('0'..'3')
    Date,      // date, ISO text
};

// What a value read back must pass.
struct ReadLimit {
    enum Kind { None, Clamp, Index } kind = None;
    double lo = 0, hi = 0; // Clamp: into [lo, hi]; Index: outside reads as lo
};

struct ColumnDef {
    QString name;
    SqlType sql;
    int length; // VARCHAR length
    Codec codec;
    ReadLimit limit;
    // A column later added to the table: a file without it is complete (its
    // reads give NULL), and the first write to the table adds it.
    bool added = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QString rowNameColumn; // LastNames / BoltNames of a list table, else empty
    bool perPosition = true;
    int columnIndex(const QString& column) const;
    QString createStatement() const;
};

// The sixteen tables, base tables first in the order a new file creates them.
const std::vector<const TableDef*>& AllTables();
const std::vector<const TableDef*>& BaseTables();
// Tables of bracket variant 1..3; the first one is the dimension table whose
// presence marks the variant as created in the file.
std::vector<const TableDef*> BracketTables(int variant);

// ---------------------------------------------------------------- errors

// A file that cannot be used or a statement that failed. `where` names the
// table, column and position of a value that was refused.
class ProjectFileError : public std::runtime_error {
public:
    enum Kind { Missing, ReadOnly, NotDatabase, TableMissing, ColumnMissing, NoPosition,
                NotANumber, NotFinite, Statement, FileOperation, NotAFile, InUse };
    // Why the file system or the database refused, in the terms a user is
    // told: the disk is full, writing is not permitted, the file is damaged,
    // another program holds the file, the folder named for it is not there,
    // another program wrote another file over it.
    enum Reason { NoReason, DiskFull, NoPermission, Damaged, Busy, FolderMissing, Replaced };
    ProjectFileError(Kind kind, const QString& detail, const QString& table = {},
                     const QString& column = {}, const QString& position = {});
    ProjectFileError(Kind kind, Reason why, const QString& detail, const QString& table = {});
    Kind kind;
    QString detail, table, column, position;
    Reason reason = NoReason;
};

// ---------------------------------------------------------------- codec

// A stored value that reading changed, with what kind of change it was: each
// kind has its own explanation in the message that names them.
struct ReplacedValue {
    enum Kind {
        OutsideList,   // a list place outside its list: read as the list's first entry
        NotWholePlace, // a list place that is no whole number (or no number): the first entry
        BeyondLimits,  // a number beyond the limits a page sets: read as the nearest limit
        Rounded,       // a fraction in a field of whole numbers: read rounded
        TextCut,       // a text longer than its field: read cut to the field's length
        NotADate,      // a date field holding no date: read as today
        LoadCount,     // a load count the load rows do not bear out: read as they do
        CubeOfNoClass, // a recorded cube strength of no concrete class: read as the first class
    };
    QString table, column, position;
    QString stored; // the value as the file holds it (a cut text: the characters its field takes)
    QString read;   // the value as read (a cut text: the same)
    Kind kind = OutsideList;
    float readCube = 0; // CubeOfNoClass: the class read, as its cube strength
};

// A concrete class that the class list of this computer lacks (a cube-strength
// entry without the additional grades), replaced by the strongest class below
// it; both as cube strengths, N/mm².
struct ReplacedConcreteClass {
    QString position;
    float from = 0, to = 0;
};

// A row whose recorded class (its cube strength) and stored list place name
// different classes: the position is designed with the weaker of the two.
// Cube strengths, N/mm².
struct DisagreeingConcreteClass {
    QString position;
    float recorded = 0, listed = 0, read = 0;
};

// Limits that depend on other values of the file or on the program options.
struct ReadContext {
    bool additionalConcrete = false; // ZusBetonEnab: two more concrete classes
    // When set, every value a read changes is noted here.
    std::vector<ReplacedValue>* replaced = nullptr;
    // When set, every concrete class a read replaces is noted here.
    std::vector<ReplacedConcreteClass>* concreteReplaced = nullptr;
    // When set, every row whose recorded class and list place disagree.
    std::vector<DisagreeingConcreteClass>* concreteDisagreeing = nullptr;
};

using RowValues = std::vector<QVariant>;

// Bound value of one column; throws ProjectFileError for a number that is not
// finite (it would be stored as NULL).
QVariant EncodeValue(const TableDef& table, const ColumnDef& column, const QVariant& value);
// Characters a read takes of a text stored in `column`: as many as its field
// holds and one more, so that a longer text shows as such (in a number
// column, enough to name the text). No read takes a stored text whole: of a
// huge text no more reaches the program than of a short one. A BLOB is taken
// by as many bytes as that many characters may need.
qsizetype ReadLength(const ColumnDef& column);
// Typed value of a stored one (a text as a bounded read gives it): NULL reads
// as empty / 0, text in a number column and non-finite numbers are refused
// naming table, column, position. `change` is set when the value read differs
// from the one stored, to the kind of change (see ReplacedValue).
QVariant DecodeValue(const TableDef& table, const ColumnDef& column, const QVariant& stored,
                     const QString& position, std::optional<ReplacedValue::Kind>* change = nullptr);
// A stored value for a message, numbers as the pages write them: a whole
// number in full (100000, not 1e+05; an integer as stored), any other number
// as its shortest decimal with the pages' decimal separator (3,7 under a
// German locale; 1e+308), a date in ISO form, a text as it is.
QString ValueText(const QVariant& value);
// Stored date text: ISO, the locale's short and long forms (two-digit years in
// the 2000s), otherwise today (`ok` false).
QDate ParseStoredDate(const QString& text, bool* ok = nullptr);
// The text itself, an empty text for a null one (Qt SQL binds a null text as
// NULL).
QString NonNullText(const QString& s);
// The first `length` UTF-16 units of a text, one fewer where the cut would
// part a surrogate pair: an emoji at the end of a cut name is left out whole,
// never half of it kept (which no file could store).
QString CutText(const QString& text, qsizetype length);
// Whole number of a parsed value, half away from zero; values beyond the
// 64-bit range saturate.
qint64 RoundHalfAwayFromZero(double v);
// The float's value as the shortest decimal that reads back as the same float.
double ShortestDecimal(float v);
// v rounded to `decimals` places, as the fixed-decimal texts show it.
float RoundToDecimals(float v, int decimals);

// The table a row type belongs to, and the row's bound values in column order.
template <class Row>
const TableDef& TableOf();
template <class Row>
RowValues EncodeRow(const Row& row);
template <class Row>
Row DecodeRow(const RowValues& stored, const ReadContext& context);

} // namespace brevanto
