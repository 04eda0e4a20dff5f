// The notes of a read (Open, or choosing a position): what the file holds
// otherwise than the pages take it, in the interface language, each kind of
// change with its own explanation, at most kListedLines lines in all.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QLocale>

namespace brevanto {

// Any language number other than 0 and 1 takes the Chinese number format, so a further language
// needs its own branch here.
QString TDataModule1::moreText(qint64 count) const
{
    // The count as the interface's language writes it: "9.990", "9,990".
    const QLocale locale(language() == 0   ? QLocale::German
                         : language() == 1 ? QLocale::English
                                           : QLocale::Chinese);
    return text("MsgMoreLines", {locale.toString(count)});
}

// `listed` is the number of lines still free, shared by the notes of one read and lowered here.
// Neither the head nor the closing count uses it up. At least one line is shown even when nothing
// is free: with 3 free, 10 lines give 3 and a count of 7; a following list of 4 then gives 1 and a
// count of 3, leaving `listed` at -1.
QString TDataModule1::listText(const QString& head, const QStringList& lines, int& listed) const
{
    QStringList shown;
    if (!head.isEmpty())
        shown << head;
    const qsizetype n = std::min<qsizetype>(lines.size(), std::max(1, listed));
    shown << lines.mid(0, n);
    listed -= int(n);
    if (n < lines.size()) {
        shown << moreText(qint64(lines.size() - n));
    }
    return shown.join(QLatin1Char('\n'));
}

QString TDataModule1::readNotes(const std::vector<ReplacedConcreteClass>& concrete,
                                const std::vector<DisagreeingConcreteClass>& disagreeing,
                                const std::vector<ReplacedValue>& replaced, const std::vector<TruncatedRows>& cut,
                                int& listed) const
{
    // The braces evaluate their elements from left to right, so the order of the calls decides
    // which note takes the free lines first. The truncation note takes none and stands in full.
    QStringList notes{concreteReplacedText(concrete, listed), disagreeingText(disagreeing, listed),
                      replacedText(replaced, listed), truncationText(cut)};
    // A note with nothing to tell is an empty string; left in, it would add blank lines to the
    // join.
    notes.removeAll(QString());
    return notes.join(QStringLiteral("\n\n"));
}

QString TDataModule1::truncationText(const std::vector<TruncatedRows>& cut) const
{
    QStringList lines;
    for (const TruncatedRows& c : cut)
        lines << text("MsgRowsCut", {c.position, c.table, QString::number(c.held), QString::number(c.read)});
    return lines.join(QLatin1Char('\n'));
}

// Without pages there is no list of class names to ask, so the cube strength stands as a number
// with its unit.
QString TDataModule1::className(float cube) const
{
    if (pages_)
        return pages_->ConcreteClassName(cube);
    return ValueText(cube) + QStringLiteral(" N/mm²");
}

// Table T and column C are looked up under the key "Field:T.C". An unset text seam and an unknown
// key both end in the same fallback.
QString TDataModule1::fieldText(const QString& table, const QString& column) const
{
    // The page and the field as the windows show them; without a name for
    // the field, the table and the column.
    const QByteArray target = QByteArrayLiteral("Field:") + table.toLatin1() + '.' + column.toLatin1();
    const QString field = seams.text ? seams.text(target.constData(), language()) : QString();
    return field.isEmpty() ? text("MsgTableColumn", {table, column}) : text("MsgFieldOfTable", {field, table, column});
}

QString TDataModule1::replacedText(const std::vector<ReplacedValue>& replaced, int& listed) const
{
    // Why each kind of change was made.
    static constexpr std::pair<ReplacedValue::Kind, const char*> kKinds[] = {
        {ReplacedValue::OutsideList, "MsgWhyOutsideList"},
        {ReplacedValue::NotWholePlace, "MsgWhyNotWholePlace"},
        {ReplacedValue::BeyondLimits, "MsgWhyBeyondLimits"},
        {ReplacedValue::Rounded, "MsgWhyRounded"},
        {ReplacedValue::TextCut, "MsgWhyTextCut"},
        {ReplacedValue::NotADate, "MsgWhyNotADate"},
        {ReplacedValue::LoadCount, "MsgWhyLoadCount"},
        {ReplacedValue::CubeOfNoClass, "MsgWhyCubeOfNoClass"},
    };
    // Without this return the heading alone would stand as a note, which readNotes would keep.
    if (replaced.empty())
        return {};
    // Grouped by position: the project data first, then the positions in
    // the order of the list (as met where the list does not name them).
    const auto projectData = [](const ReplacedValue& r) {
        // An empty position alone does not mean project data: a row of the position list may
        // itself lack a name.
        return r.position.isEmpty() && !r.table.startsWith(QLatin1String("Menu01_Position"));
    };
    // A copy, since positions the list does not name get ranks for this text only. With three
    // listed, the first of them gets 3 + 3 = 6 and the next 3 + 4 = 7, which keeps them in the
    // order met.
    QHash<QString, qsizetype> rank = positionOrder_;
    for (const ReplacedValue& r : replaced)
        if (!projectData(r) && !rank.contains(r.position))
            rank.insert(r.position, positionOrder_.size() + rank.size());
    std::vector<const ReplacedValue*> sorted;
    for (const ReplacedValue& r : replaced)
        sorted.push_back(&r);
    // The sort must be stable: changes of one position compare equal and keep the order they were
    // recorded in.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ReplacedValue* a, const ReplacedValue* b) {
        const qsizetype ra = projectData(*a) ? -1 : rank.value(a->position);
        const qsizetype rb = projectData(*b) ? -1 : rank.value(b->position);
        return ra < rb;
    });
    QStringList shown{text("MsgReadOtherwise")};
    // Unset at first, so that the project data, whose group name is empty, still differs from it
    // and gets a heading.
    std::optional<QString> group;
    qsizetype listedHere = 0;
    const qsizetype room = std::max(1, listed);
    for (const ReplacedValue* r : sorted) {
        // Checked before the heading is added, so that no heading stands without a value below it.
        if (listedHere == room)
            break;
        const QString name = projectData(*r) ? QString() : r->position;
        if (group != name) {
            group = name;
            shown << (projectData(*r) ? text("MsgReadProjectDataHead") : text("MsgReadPositionHead", {name}));
        }
        const char* why = "MsgWhyOutsideList";
        for (const auto& [kind, key] : kKinds)
            if (kind == r->kind)
                why = key;
        // For this kind the value read is a cube strength, shown by its class name like the
        // concrete notes.
        const QString read = r->kind == ReplacedValue::CubeOfNoClass ? className(r->readCube) : r->read;
        const QString field = fieldText(r->table, r->column);
        shown << QStringLiteral("  ")
                     + (r->kind == ReplacedValue::TextCut ? text("MsgTextCutLine", {field, read, text(why)})
                                                          : text("MsgValueReplacedLine", {field, r->stored, read, text(why)}));
        ++listedHere;
    }
    listed -= int(listedHere);
    // Counts the changes left over in all groups together: 12 changes with room for 5 leave 7.
    if (listedHere < qsizetype(sorted.size())) {
        shown << moreText(qint64(sorted.size()) - listedHere);
    }
    return shown.join(QLatin1Char('\n'));
}

QString TDataModule1::concreteReplacedText(const std::vector<ReplacedConcreteClass>& replaced, int& listed) const
{
    if (replaced.empty())
        return {};
    QStringList lines;
    for (const ReplacedConcreteClass& r : replaced)
        lines << text("MsgConcreteClassReplacedLine", {r.position, className(r.from), className(r.to)});
    return text("MsgConcreteClassReplaced", {listText(QString(), lines, listed)});
}

// Stands outside a read's notes, so it starts with a full allowance of its own.
QString TDataModule1::ConcreteClassesReplacedText(const std::vector<ReplacedConcreteClass>& replaced) const
{
    int listed = kListedLines;
    return concreteReplacedText(replaced, listed);
}

QString TDataModule1::disagreeingText(const std::vector<DisagreeingConcreteClass>& disagreeing, int& listed) const
{
    if (disagreeing.empty())
        return {};
    QStringList lines;
    for (const DisagreeingConcreteClass& d : disagreeing)
        lines << text("MsgConcreteClassDisagreesLine",
                      {d.position, className(d.recorded), className(d.listed), className(d.read)});
    return listText(text("MsgConcreteClassesDisagree"), lines, listed);
}

} // namespace brevanto
