#include "pages/FormErgebnis.h"

#include "design/ProfileWarnings.h"

#include "widgets/ProgressWindow.h"
#include "design/DesignRunEnd.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "design/ProductRules.h"
#include "design/ProofFigures.h"
#include "design/Services.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/common/PageKit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace brevanto {

TFormErgebnis* FormErgebnis = nullptr;

namespace {
constexpr int kDesignWidth = 840, kDesignHeight = 595;
constexpr int kRowHeight = 18, kWarningHeight = 28;
const QColor kPasses(100, 255, 100), kFails(255, 100, 100);
// The tree's column widths at a width that holds them; narrower windows
// share their width out in these proportions.
constexpr int kColumnWidths[] = {500, 140, 420};

// The selected row keeps its verdict: columns 1 and 2 of the selected row
// show a darker shade of their green or red instead of the selection
// colour, under which a failed profile would look like a passed one. The
// shade stays light enough for the dark verdict text.
//
// The result column wraps its reasons at word breaks instead of cutting
// them, and a row grows where its wrapped reasons need more than its
// measured height.
class VerdictDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto* tree = qobject_cast<const QTreeView*>(parent());
        if (index.column() != kResultColumn || !tree) return size;
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The text's room as the style lays it out: the column less a
        // margin on either side.
        const QStyle* style = tree->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        const int room = tree->columnWidth(kResultColumn) - 2 * margin;
        if (room <= 0) return size;
        // Laid out as the style lays it out: every line break of the text
        // a line separator, the lines wrapped at word breaks.
        QString text = o.text;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, o.font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            height += line.height();
        }
        layout.endLayout();
        size.setHeight(std::max(size.height(), static_cast<int>(std::ceil(height)) + 2));
        return size;
    }

    static constexpr int kResultColumn = 2;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == kResultColumn) option->features |= QStyleOptionViewItem::WrapText;
        if (!(option->state & QStyle::State_Selected) || option->backgroundBrush.style() == Qt::NoBrush) return;
        option->backgroundBrush = option->backgroundBrush.color().darker(120);
        option->state &= ~QStyle::State_Selected;
        option->palette.setColor(QPalette::Text, kVerdictText);
    }
};

// Candidate T-bolt lengths of the length list, mm.
constexpr int kCandidateLengths[] = {20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80,
                                     100, 125, 150, 200, 250, 300};

QFont WindowFont(bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(12);
    f.setBold(bold);
    return f;
}

// The window judges against 100 % (its colours do), and writes a proof's
// numbers by the reports' rule.
constexpr float kWindowLimit = 1.0f;

ResultRowData Check(const QString& description, float u, const QString& text)
{
    return ResultRowData{description, text, UtilisationPercent(u), u, 0, 0};
}

// "NEd,a = 3.20 kN <=  NRd,s,c = 17.22 kN": the element's action, the sign of
// the verdict and the resistance the design divided by.
ResultRowData ForceCheck(const QString& description, const ProofFigures& f, const char* action,
                         const char* resistance)
{
    return Check(description, f.utilisation,
                 QLatin1String(action) + ProofForce(f.action) + QLatin1String(" kN ")
                     + ProofRelation(f.utilisation, kWindowLimit) + QLatin1Char(' ') + QLatin1String(resistance)
                     + ProofForce(f.resistance) + QLatin1String(" kN"));
}

ResultRowData InteractionCheck(const QString& description, float u, const QString& formula)
{
    return Check(description, u, formula + UtilisationPercent(u));
}

// An interaction formula with its exponents and divisor ("^1.5", "/ 1.2")
// in the decimal sign of the numbers beside them.
QString InteractionFormula(const char* formula)
{
    QString text = QString::fromUtf8(formula);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, ResultRowData data)
{
    auto* row = new ResultRow(std::move(data));
    parent->addChild(row);
    return row;
}
} // namespace

QString UtilisationPercent(float u)
{
    return JudgedPercent(u, kWindowLimit) + QLatin1String(" %");
}

ResultRow::ResultRow(ResultRowData data) : row(std::move(data))
{
    Show();
}

void ResultRow::Show()
{
    setText(0, row.Description);
    setText(1, row.UtilisationText);
    setText(2, row.ResultText);
    const QColor colour = TFormErgebnis::VSTBeforeCellPaint(row);
    for (int c : {1, 2}) {
        setBackground(c, colour);
        setForeground(c, kVerdictText);
    }
    // Narrow columns cut long texts; the whole text stays at hand.
    setToolTip(0, row.Description);
    setToolTip(2, row.ResultText.trimmed());
    const int h = TFormErgebnis::VSTMeasureItem(row);
    // The columns have fixed widths: only the height counts.
    for (int c = 0; c < 3; ++c) setSizeHint(c, QSize(0, h));
}

TFormErgebnis::TFormErgebnis(DesignState& ds, Services& sv, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ds_(ds), sv_(sv)
{
    setObjectName(QStringLiteral("FormErgebnis"));
    setModal(true);
    setFont(WindowFont());
    resize(kDesignWidth, kDesignHeight);
    BuildControls();
}

void TFormErgebnis::BuildControls()
{
    const auto make = [this](auto* w, QWidget* parent, const char* name) {
        w->setParent(parent);
        w->setObjectName(QLatin1String(name));
        controls_.add(w);
        return w;
    };
    Panel_Set = make(new QWidget, this, "Panel_Set");
    GrB_Optim = make(new QGroupBox, Panel_Set, "GrB_Optim");
    GrB_Beschr = make(new QGroupBox, Panel_Set, "GrB_Beschr");
    QFont bold = WindowFont(true);
    GrB_Optim->setFont(bold);
    GrB_Beschr->setFont(bold);
    BitBtn_c12 = make(new QPushButton, GrB_Optim, "BitBtn_c12");
    BitBtn_c11 = make(new QPushButton, GrB_Optim, "BitBtn_c11");
    BitBtn_c21 = make(new QPushButton, GrB_Optim, "BitBtn_c21");
    BitBtn_c22 = make(new QPushButton, GrB_Optim, "BitBtn_c22");
    for (QPushButton* b : {BitBtn_c12, BitBtn_c11, BitBtn_c21, BitBtn_c22}) {
        b->setFont(WindowFont());
        b->resize(92, 30);
        b->setIconSize(QSize(20, 20));
        b->setFocusPolicy(Qt::NoFocus);
    }
    const auto label = [&](const char* name, int w) {
        QLabel* l = make(new QLabel, GrB_Beschr, name);
        l->setFont(WindowFont());
        l->resize(w, 20);
        return l;
    };
    const auto list = [&](const char* name) {
        auto* l = make(new VclComboBox, GrB_Beschr, name);
        l->setFont(WindowFont());
        l->resize(140, 22);
        l->setEnabled(false); // disabled in the window's design
        return l;
    };
    L_Durcmesser = label("L_Durcmesser", 112);
    CB_Durchmesser = list("CB_Durchmesser");
    L_Gute = label("L_Gute", 112);
    CB_Gute = list("CB_Gute");
    L_Lange = label("L_Lange", 112);
    CB_Lange = list("CB_Lange");
    L_Schiene = label("L_Schiene", 88);
    L_Schiene_Bez = label("L_Schiene_Bez", 200);
    L_Schraube = label("L_Schraube", 88);
    L_Schraube_Bez = label("L_Schraube_Bez", 200);
    L_Verfug = label("L_Verfug", 88);
    L_Lagerware = label("L_Lagerware", 200);
    for (QLabel* l : {L_Schiene_Bez, L_Schraube_Bez, L_Lagerware}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(VerdictLabelStyle(true));
    }
    CB_Lange->OnChange = [this] { CB_LangeChange(); };

    Panel_BitButton = make(new QWidget, this, "Panel_BitButton");
    BitBtn_TreeO = make(new QPushButton, Panel_BitButton, "BitBtn_TreeO");
    BitBtn_TreeC = make(new QPushButton, Panel_BitButton, "BitBtn_TreeC");
    BitBtn_Weiter = make(new QPushButton, Panel_BitButton, "BitBtn_Weiter");
    BitBtn_TreeO->resize(34, 30);
    BitBtn_TreeC->resize(34, 30);
    BitBtn_Weiter->resize(120, 30);
    BitBtn_Weiter->setDefault(false);
    BitBtn_Weiter->setAutoDefault(false);
    connect(BitBtn_TreeO, &QPushButton::clicked, this, [this] { BitBtn_TreeOClick(); });
    connect(BitBtn_TreeC, &QPushButton::clicked, this, [this] { BitBtn_TreeCClick(); });
    connect(BitBtn_Weiter, &QPushButton::clicked, this, [this] { BitBtn_WeiterClick(); });

    Panel_VST = make(new QWidget, this, "Panel_VST");
    VST = make(new QTreeWidget, Panel_VST, "VST");
    VST->setColumnCount(3);
    VST->setUniformRowHeights(false);
    VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST->setRootIsDecorated(true);
    // Check lines stand four levels deep; a narrower step per level leaves
    // their names whole beside the proofs at the window's design width.
    VST->setIndentation(14);
    // The columns share the tree's width out (FitColumns): nothing to
    // scroll sideways.
    VST->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VST->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VST->setTextElideMode(Qt::ElideRight);
    VST->setItemDelegate(new VerdictDelegate(VST));
    connect(VST, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { VSTFocusChanged(node); });
}

bool TFormErgebnis::setTextField(const QString& name, int index, const QString& text)
{
    if (name == QLatin1String("ColumnCaptionTexts") && index >= 0 && index < 3) {
        ColumnCaptionTexts[index] = text;
        return true;
    }
    if (name == QLatin1String("CheckTexts") && index >= 0 && index < static_cast<int>(CheckTexts.size())) {
        CheckTexts[static_cast<std::size_t>(index)] = text;
        return true;
    }
    return false;
}

void TFormErgebnis::ShowModal()
{
    exec();
}

void TFormErgebnis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFormErgebnis::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // Without a caption bar the window keeps a thin frame of its own.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFormErgebnis::closeEvent(QCloseEvent* e)
{
    // The window manager's close does nothing; Continue closes the window.
    if (!continuing_) e->ignore();
}

void TFormErgebnis::PlaceWindow()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect all = screen->geometry();
    const QRect free = screen->availableGeometry();
    // Beside a task bar or panel the window fills the free area of the
    // screen; on a screen without one it keeps its design size, centred.
    if (free != all) {
        setGeometry(free);
    } else {
        QRect r(0, 0, kDesignWidth, kDesignHeight);
        r.moveCenter(all.center());
        setGeometry(r);
    }
}

void TFormErgebnis::LayOut()
{
    const int w = width(), h = height();
    Panel_Set->setGeometry(0, 2, w - 2, 150);
    const int pw = Panel_Set->width(), ph = Panel_Set->height();
    // At the design size the designations do not fit beside the lists in
    // half of the window: the description group then takes 60 % and shows
    // each designation under its caption.
    const bool narrow = pw < 1200;
    const int optimWidth = narrow ? pw * 2 / 5 : pw / 2;
    GrB_Optim->setGeometry(2, 2, optimWidth - 2, ph - 4);
    Panel_BitButton->setGeometry(0, ph + 4, w - 2, 40);
    const int bh = Panel_BitButton->height();
    BitBtn_TreeO->move(8, (bh - BitBtn_TreeO->height()) / 2);
    BitBtn_TreeC->move(48, (bh - BitBtn_TreeC->height()) / 2);
    BitBtn_Weiter->move(Panel_BitButton->width() - BitBtn_Weiter->width() - 10,
                        (bh - BitBtn_Weiter->height()) / 2);
    Panel_VST->setGeometry(0, ph + bh, w - 2, h - ph - bh - 4);
    VST->setGeometry(0, 4, Panel_VST->width(), Panel_VST->height() - 4);

    GrB_Beschr->setGeometry(optimWidth + 2, 2, pw - optimWidth - 4, ph - 4);
    const int listX = narrow ? 124 : 130, listW = narrow ? 120 : 140, labelW = listX - 12;
    const int rows[] = {30, 70, 110};
    const QList<QLabel*> labels{L_Durcmesser, L_Gute, L_Lange};
    const QList<QComboBox*> lists{CB_Durchmesser, CB_Gute, CB_Lange};
    const QList<QLabel*> captions{L_Schiene, L_Schraube, L_Verfug};
    const QList<QLabel*> values{L_Schiene_Bez, L_Schraube_Bez, L_Lagerware};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(narrow ? 8 : 14, rows[i], labelW, 20);
        lists[i]->setGeometry(listX, rows[i] - 4, listW, 22);
        if (narrow) {
            const int x = listX + listW + 10, vw = GrB_Beschr->width() - x - 8;
            captions[i]->setGeometry(x, rows[i] - 14, vw, 16);
            values[i]->setGeometry(x, rows[i] + 2, vw, 20);
        } else {
            captions[i]->setGeometry(290, rows[i], 88, 20);
            values[i]->setGeometry(380, rows[i], 220, 20);
        }
    }
}

void TFormErgebnis::ShowEdgeButtons()
{
    const int gw = GrB_Optim->width(), gh = GrB_Optim->height();
    const int bw = BitBtn_c12->width(), bh = BitBtn_c12->height();
    // 30 px between the buttons where the group has the room.
    const int gap = std::clamp((gw - 3 * bw) / 2 - 4, 4, 30);
    BitBtn_c12->move((gw - bw) / 2, 12);
    BitBtn_c11->move(BitBtn_c12->x(), gh - 4 - bh);
    BitBtn_c21->move(BitBtn_c12->x() - gap - bw, (gh - bh) / 2);
    BitBtn_c22->move(BitBtn_c12->x() + bw + gap, BitBtn_c21->y());
    BitBtn_c12->setText(QStringLiteral("c1,2 = ") + FormatGeneral(ds_.Randabstand3));
    BitBtn_c11->setText(QStringLiteral("c1,1 = ") + FormatGeneral(ds_.Randabstand4));
    BitBtn_c21->setText(QStringLiteral("c2,1 = ") + FormatGeneral(ds_.Randabstand1));
    BitBtn_c22->setText(QStringLiteral("c2,2 = ") + FormatGeneral(ds_.Randabstand2));
    PageServices& pages = sv_.pages;
    BitBtn_c12->setEnabled(pages.IsChecked(CheckId::Form03_ChB_Randabstand3));
    BitBtn_c11->setEnabled(pages.IsChecked(CheckId::Form03_ChB_Randabstand4));
    BitBtn_c21->setEnabled(pages.IsChecked(CheckId::Form03_ChB_Randabstand1));
    BitBtn_c22->setEnabled(pages.IsChecked(CheckId::Form03_ChB_Randabstand2));
    if (ds_.BibDllHandle) {
        const auto picture = [](QPushButton* b, const char* name) {
            b->setIcon(QIcon(QStringLiteral(":/BITMAP/") + QLatin1String(name)));
        };
        picture(BitBtn_c12, "Tree_Oben");
        picture(BitBtn_c11, "Tree_Unten");
        picture(BitBtn_c21, "Tree_Links");
        picture(BitBtn_c22, "Tree_Rechts");
        picture(BitBtn_TreeO, "Tree_Expand");
        picture(BitBtn_TreeC, "Tree_Collapsse");
    }
}

void TFormErgebnis::FormShow()
{
    ListedProfileCount = ds_.ProfilesToDesign;
    PlaceWindow();
    LayOut();
    GrB_Optim->setEnabled(true);
    ShowEdgeButtons();

    // The grade text of the bolt material chosen on the channel page.
    CB_Gute->clear();
    if (Form02_SchieneSchraube) {
        const int bolt = sv_.pages.ItemIndex(ListId::Form02_CB_Werkstoffgute) == 1 ? 1 : 0;
        CB_Gute->addItem(Form02_SchieneSchraube->SteelGradeItemTexts.value(bolt));
        CB_Gute->setCurrentIndex(0);
        FitListFont(CB_Gute);
    }
    FillBoltLengthList();
    ShowDesignations();
    if (Form02_SchieneSchraube) {
        L_Schiene->setText(Form02_SchieneSchraube->GrB_Schiene->title());
        L_Schraube->setText(Form02_SchieneSchraube->GrB_Schraube->title());
    }

    QFont header = WindowFont();
    header.setPixelSize(13);
    VST->header()->setFont(header);
    VST->setHeaderLabels(ColumnCaptionTexts);
    FitColumns();

    if (FormProgressBar) FormProgressBar->Start(100);
    BuildResultTree();
    if (FormProgressBar) FormProgressBar->Finish();
}

int TFormErgebnis::ListedProfiles() const
{
    // Only profiles the channel page lists (item 0 is "all channels").
    int listed = 0;
    while (listed < 10 && !sv_.pages.ItemText(ListId::Form02_CB_Schienenprofil, listed + 1).isEmpty())
        ++listed;
    return listed;
}

void TFormErgebnis::FitColumns()
{
    // The width inside the tree's frame beside its vertical scroll bar.
    const int room = VST->width() - 2 * VST->frameWidth() - VST->verticalScrollBar()->sizeHint().width();
    // The utilisation column keeps its width, or its caption's where that
    // is wider; the other two share the rest.
    const int middle = std::max(kColumnWidths[1],
                                VST->header()->fontMetrics().horizontalAdvance(ColumnCaptionTexts[1]) + 12);
    if (room >= kColumnWidths[0] + middle + kColumnWidths[2]) {
        VST->setColumnWidth(0, kColumnWidths[0]);
        VST->setColumnWidth(1, middle);
        VST->setColumnWidth(2, kColumnWidths[2]);
        return;
    }
    // The proof column takes what its longest proofs need, the names of the
    // checks, indented three levels deep, the rest.
    const QFontMetrics fm(VST->font());
    int proofs = 0;
    for (const char* sample : {"VEd,a,y = 999,99 kN <=  VRd,s,c,y = 999,99 kN",
                               "ßN^1.5 + ßVx^1.5 + ßVy^1.5 = 9999,99 %"})
        proofs = std::max(proofs, fm.horizontalAdvance(QString::fromUtf8(sample)) + 12);
    const int rest = std::max(0, room - middle);
    const int last = std::min(proofs, rest / 2);
    VST->setColumnWidth(0, rest - last);
    VST->setColumnWidth(1, middle);
    VST->setColumnWidth(2, last);
}

ResultRowData TFormErgebnis::ProfileRowData(int p) const
{
    const DesignState& d = ds_;
    ResultRowData r{sv_.pages.ItemText(ListId::Form02_CB_Schienenprofil, p), QString(),
                    UtilisationPercent(d.ProfileMaxUtil[p]), d.ProfileMaxUtil[p], 0, 0};
    const auto warn = [&r](int kind, const QString& text) {
        r.ResultText += text + QLatin1Char('\n');
        r.WarningKind = kind;
        ++r.WarningCount;
        if (kind == 1) r.UtilisationText.clear();
    };
    // A channel the run could not lay out has no utilisation to show: it is
    // not OK, and its warning says why.
    if (!ChannelLayoutFault::ProofsComputed(d.LayoutFault[p])) r.UtilisationText = CheckTexts[39];
    ProfileWarningInputs in;
    in.edgePresent = {sv_.pages.IsChecked(CheckId::Form03_ChB_Randabstand4),
                      sv_.pages.IsChecked(CheckId::Form03_ChB_Randabstand3),
                      sv_.pages.IsChecked(CheckId::Form03_ChB_Randabstand1),
                      sv_.pages.IsChecked(CheckId::Form03_ChB_Randabstand2)};
    in.standOffMounting = Form02_SchieneSchraube && Form02_SchieneSchraube->ChB_AbstMont->isChecked();
    in.edgeTexts = {CheckTexts[29], CheckTexts[30], CheckTexts[31], CheckTexts[32]};
    for (const ProfileWarning& w : ProfileWarnings(d, p, in))
        warn(static_cast<int>(w.kind), w.text);
    return r;
}

ResultRow* TFormErgebnis::AddProfileRow(int p)
{
    auto* row = new ResultRow(ProfileRowData(p));
    VST->addTopLevelItem(row);
    return row;
}

void TFormErgebnis::AddAnchorRows(ResultRow* profileRow, int p)
{
    const DesignState& d = ds_;
    const QString& anchor = CheckTexts[10];
    QTreeWidgetItem* group = AddChild(profileRow, {anchor, QString(), UtilisationPercent(d.ProfileMaxUtilAnchors[p]),
                                                   d.ProfileMaxUtilAnchors[p], 0, 0});
    const int anchors = std::clamp(d.AnzahlAnker[p], 0, static_cast<int>(kMaxAnchors));
    for (int k = 1; k <= anchors; ++k) {
        QTreeWidgetItem* a = AddChild(group, {anchor + QString::number(k), QString(),
                                              UtilisationPercent(d.UtilAnchorMax[p][k]), d.UtilAnchorMax[p][k], 0, 0});
        const auto figures = [&](AnchorProof proof) { return AnchorProofFigures(d, p, k, proof); };
        // The steel interaction takes the larger of the anchor and its
        // connection in tension: where the anchor's own steel is the larger,
        // its row stands first, so that the interaction's beta_N is shown.
        if (SteelInteractionTension(d, p, k) == AnchorProof::SteelN)
            AddChild(a, ForceCheck(CheckTexts[19], figures(AnchorProof::SteelN), "NEd,a = ", " NRd,s,a = "));
        AddChild(a, ForceCheck(CheckTexts[11], figures(AnchorProof::ChannelN), "NEd,a = ", " NRd,s,c = "));
        AddChild(a, ForceCheck(CheckTexts[12], figures(AnchorProof::PulloutN), "NEd,a = ", "NRd,p = "));
        // A concrete row whose load the supplementary reinforcement carries
        // says so in the row under it, and where that proof is.
        const bool tensionCarried = ReinforcementCarriesTension(d, p, k);
        const bool shearCarried = ReinforcementCarriesShear(d, p, k);
        const auto carried = [this](QTreeWidgetItem* row, bool by, int text, int proof) {
            if (!by)
                return;
            AddChild(row, {CheckTexts[static_cast<size_t>(text)], CheckTexts[static_cast<size_t>(proof)], QString(), 0,
                           0, 0});
            row->setExpanded(true);
        };
        carried(AddChild(a, ForceCheck(CheckTexts[13], figures(AnchorProof::ConeN), "NEd,a = ", "NRd,c = ")),
                tensionCarried, 34, 37);
        AddChild(a, ForceCheck(CheckTexts[14], figures(AnchorProof::ChannelVy), "VEd,a,y = ", "VRd,s,c,y = "));
        carried(AddChild(a, ForceCheck(CheckTexts[15], figures(AnchorProof::Pryout), "VEd,a = ", "VRd,cp = ")),
                shearCarried, 35, 38);
        // Both c1 lines show the edge towards which the shear acts.
        const struct {
            int32_t proof;
            const char* edge;
            AnchorProof slot;
        } edges[] = {{d.Randabstand4EdgeProof, "1,1", AnchorProof::EdgeC1},
                     {d.Randabstand3EdgeProof, "1,2", AnchorProof::EdgeC1},
                     {d.Randabstand1EdgeProof, "2,1", AnchorProof::EdgeC21},
                     {d.Randabstand2EdgeProof, "2,2", AnchorProof::EdgeC22}};
        for (const auto& e : edges)
            if (e.proof == 1)
                carried(AddChild(a, ForceCheck(CheckTexts[16] + QLatin1String(e.edge), figures(e.slot), "VEd,a = ",
                                               "VRd,c = ")),
                        shearCarried, 35, 38);
        AddChild(a, InteractionCheck(CheckTexts[17], d.UtilInteractionAnchorSteel[p][k],
                                     InteractionFormula("ßN^2 + ßVx^2 + ßVy^2 = ")));
        // The concrete's value with the formula the run took it from.
        const ConcreteInteractionFormula concrete = ConcreteInteractionFormulaAt(d, p, k);
        AddChild(a, InteractionCheck(CheckTexts[18], d.UtilInteractionAnchorConcrete[p][k],
                                     InteractionFormula(concrete == ConcreteInteractionFormula::SumOverLimit
                                                            ? "(ßN + ßVx + ßVy) / 1.2 = "
                                                        : concrete == ConcreteInteractionFormula::ReinforcedSum
                                                            ? "ßN + ßVx + ßVy = "
                                                            : "ßN^1.5 + ßVx^1.5 + ßVy^1.5 = ")));
    }
}

void TFormErgebnis::AddLoadPointRows(ResultRow* profileRow, int p)
{
    const DesignState& d = ds_;
    QTreeWidgetItem* group = AddChild(profileRow, {CheckTexts[21], QString(), UtilisationPercent(d.ProfileMaxUtilLoads[p]),
                                                   d.ProfileMaxUtilLoads[p], 0, 0});
    const int loads = std::clamp(d.AnzahlLast, 0, static_cast<int>(kMaxLoads));
    for (int k = 1; k <= loads; ++k) {
        QTreeWidgetItem* point = AddChild(group, {CheckTexts[22] + QString::number(k), QString(),
                                                  UtilisationPercent(d.UtilLoadPoint[p][k]), d.UtilLoadPoint[p][k], 0, 0});
        // The load's own action for profile p, the action its utilisation
        // was worked out from.
        const auto figures = [&](LoadProof proof) { return LoadProofFigures(d, p, k, proof); };
        AddChild(point, ForceCheck(CheckTexts[23], figures(LoadProof::LipsN), "NEd = ", " NRd,s,l = "));
        QTreeWidgetItem* bolt = AddChild(point, ForceCheck(CheckTexts[24], figures(LoadProof::BoltN), "NEd = ", " NRd,s = "));
        // The bolt whose table values proved this load, with the values:
        // the bolt the position names.
        const TableBolt proven = LoadProofBolt(d, p, k);
        AddChild(bolt, {CheckTexts[33] + BoltDesignation(proven.size, proven.grade),
                        QStringLiteral("NRk,s = ") + ProofForce(proven.nRk) + QStringLiteral(" kN, \u03B3Ms = ")
                            + ProofForce(proven.gammaMs),
                        QString(), 0, 0, 0});
        bolt->setExpanded(true);
        AddChild(point, ForceCheck(CheckTexts[25], figures(LoadProof::BoltVy), "VEd,y = ", " VRd,s = "));
        AddChild(point, ForceCheck(CheckTexts[26], figures(LoadProof::LipsVy), "VEd,y = ", " VRd,s,y = "));
        // The channel's flexure counts at every load point: its row shows
        // the figure it may set for the point and the group.
        const ProofFigures flexure = ChannelFlexureFigures(d, p);
        AddChild(point, Check(CheckTexts[36], flexure.utilisation,
                              QLatin1String("MEd = ") + ProofForce(flexure.action) + QLatin1String(" kNcm ")
                                  + ProofRelation(flexure.utilisation, kWindowLimit)
                                  + QLatin1String(" MRd = ") + ProofForce(flexure.resistance)
                                  + QLatin1String(" kNcm")));
        AddChild(point, InteractionCheck(CheckTexts[27], d.UtilInteractionLoadPoint[p][k],
                                         InteractionFormula("ßN^2 + ßVx^2 + ßVy^2 = ")));
        AddChild(point, InteractionCheck(CheckTexts[28], d.UtilInteractionBolt[p][k],
                                         InteractionFormula("ßN^2 + ßVx^2 + ßVy^2 = ")));
    }
}

void TFormErgebnis::BuildResultTree()
{
    buildingTree_ = true;
    VST->clear();
    CurrentProfileRow = nullptr;
    const int listed = ListedProfiles();
    const int count = std::clamp(ListedProfileCount, 0, listed);
    for (int i = 1; i <= count; ++i) {
        const int p = ListedProfileCount > 1 ? i : ds_.Schienenprofil;
        if (FormProgressBar) FormProgressBar->ProgressBar1->StepBy(7);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (p < 1 || p > listed) continue;
        ResultRow* row = AddProfileRow(p);
        // An edge too small, or anchors that could not be laid out: no proofs to show.
        if (row->row.WarningKind == 1 || !ChannelLayoutFault::ProofsComputed(ds_.LayoutFault[p])) continue;
        AddAnchorRows(row, p);
        AddLoadPointRows(row, p);
    }
    buildingTree_ = false;

    QTreeWidgetItem* current = ListedProfileCount > 1 ? VST->topLevelItem(ds_.Schienenprofil - 1)
                                                      : VST->topLevelItem(0);
    VST->clearSelection();
    if (!current) return;
    CurrentProfileRow = current;
    VST->setCurrentItem(current);
    current->setSelected(true);
    VST->setFocus(Qt::OtherFocusReason);
}

QString TFormErgebnis::VSTGetText(const ResultRow* node, int column) const
{
    switch (column) {
    case 0: return node->row.Description;
    case 1: return node->row.UtilisationText;
    case 2: return node->row.ResultText;
    default: return {};
    }
}

bool TFormErgebnis::RowPasses(const ResultRowData& row)
{
    // 100 % is the limit whatever utilisation the options allow; a value that
    // is not a number fails.
    return row.Utilisation <= 1.0f && row.WarningKind == 0;
}

QColor TFormErgebnis::VSTBeforeCellPaint(const ResultRowData& row)
{
    return RowPasses(row) ? kPasses : kFails;
}

int TFormErgebnis::VSTMeasureItem(const ResultRowData& row)
{
    return kRowHeight + kWarningHeight * row.WarningCount;
}

void TFormErgebnis::MakeProfileCurrent(QTreeWidgetItem* profileRow)
{
    if (ListedProfileCount <= 1 || !profileRow || profileRow->parent()) return;
    ds_.Schienenprofil = VST->indexOfTopLevelItem(profileRow) + 1;
    // The engineer continues with the profile made current: it stands for
    // the run's choice, and the drawing names it as designed.
    ds_.SelectedProfile = ds_.Schienenprofil;
    FillBoltLengthList();
    ShowDesignations();
}

void TFormErgebnis::VSTFocusChanged(QTreeWidgetItem* node)
{
    if (!node || buildingTree_) return;
    MakeProfileCurrent(node);
    if (node->childCount() == 0) {
        // A check line (or a profile without proofs): the focus goes back to
        // the row of the current profile once this change is done, which
        // runs this handler for that row.
        QTimer::singleShot(0, this, [this] {
            if (!CurrentProfileRow) return;
            VST->clearSelection();
            VST->setCurrentItem(CurrentProfileRow);
            CurrentProfileRow->setSelected(true);
            MakeProfileCurrent(CurrentProfileRow);
            VST->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TFormErgebnis::BitBtn_TreeOClick()
{
    VST->collapseAll();
}

void TFormErgebnis::BitBtn_TreeCClick()
{
    VST->expandAll();
}

void TFormErgebnis::FillBoltLengthList()
{
    const int p = ds_.Schienenprofil;
    if (p < 1 || p >= static_cast<int>(kProfiles)) return;
    ClampBoltLength(ds_, p, ds_.Durchmesser[p]);
    CB_Lange->clear();
    for (int length : kCandidateLengths) {
        const float l = static_cast<float>(length);
        if (l >= ds_.BoltLength && l >= ds_.RangeMin && l <= ds_.RangeMax) {
            CB_Lange->addItem(QString::number(length));
            if (l == ds_.BoltLength) CB_Lange->setCurrentIndex(CB_Lange->count() - 1);
        }
    }
    if (CB_Lange->findText(QString::number(ds_.BoltLength)) < 0) CB_Lange->setCurrentIndex(-1);
}

void TFormErgebnis::CB_LangeChange()
{
    bool ok = false;
    const int length = CB_Lange->currentText().toInt(&ok);
    if (!ok) return;
    ds_.BoltLength = static_cast<float>(length);
    // The redraw after the run keeps this length while it is long enough.
    ds_.BoltLengthChosen = 1;
    ShowDesignations();
}

void TFormErgebnis::ShowDesignations()
{
    const DesignState& d = ds_;
    const int p = d.Schienenprofil;
    if (p < 1 || p > ListedProfiles()) return;
    PageServices& pages = sv_.pages;

    // Channel: the profile's name, its length (four digits), anchors, and
    // "A4" for stainless steel; galvanised channels carry no suffix.
    const QString profile = pages.ItemText(ListId::Form02_CB_Schienenprofil, p);
    const QString suffix = profile.endsWith(QLatin1String("-A4")) ? QStringLiteral("A4") : QString();
    QString length = FormatGeneral(d.ChannelLength);
    if (d.ChannelLength < 1000.0f) length.prepend(QLatin1Char('0'));
    const QString channel = profile.left(10) + QLatin1Char('-') + length + QLatin1Char('-')
                            + QString::number(d.AnzahlAnker[p]) + QStringLiteral("A-") + suffix;

    // T-bolt: own type or other make, size, length, material and grade.
    const int size = std::clamp(d.Durchmesser[p], 0, static_cast<int>(kBoltTableSizes) - 1);
    const int material = std::clamp(d.Werkstoffgute, 0, static_cast<int>(kBoltMaterials) - 1);
    const QString prefix = d.BoltTypeTable[material][size][p] == 2 ? QStringLiteral("HS/QZP ")
                                                                   : QStringLiteral("HS ");
    const bool english = d.Language == 1;
    const bool stainless = pages.ItemIndex(ListId::Form02_CB_Werkstoffgute) == 1;
    const QString word = stainless ? (english ? QStringLiteral("Stainless steel") : QStringLiteral("Edelstahl"))
                                   : (english ? QStringLiteral("galvanised") : QStringLiteral("verzinkt"));
    static const char* const kGrades[] = {"", " 4.6", " 8.8", " A4-50", " A4-70"};
    const int grade = d.BoltGrade[p];
    // Where the run made no proof it checked no bolt: none is named.
    const QString bolt = !ChannelLayoutFault::ProofsComputed(d.LayoutFault[p])
                             ? QStringLiteral("\u2013")
                             : prefix + pages.ItemText(ListId::Form02_CB_Durchmesser, size) + QLatin1Char('x')
                                   + FormatGeneral(d.BoltLength) + QLatin1Char(' ') + word
                                   + QLatin1String(grade >= 1 && grade <= 4 ? kGrades[grade] : "");

    // The designed size, also when the channel page leaves it to the run.
    CB_Durchmesser->clear();
    CB_Durchmesser->addItem(pages.ItemText(ListId::Form02_CB_Durchmesser, size));
    CB_Durchmesser->setCurrentIndex(0);

    // Green only for a profile that passes, as its row in the tree.
    const bool passes = RowPasses(ProfileRowData(p));
    L_Schiene_Bez->setText(channel);
    L_Schraube_Bez->setText(bolt);
    // A designation of a profile that fails stands on light red, never on green.
    for (QLabel* l : {L_Schiene_Bez, L_Schraube_Bez}) l->setStyleSheet(VerdictLabelStyle(passes));
    if (Form08_Ergebnis) {
        // The option number follows the caption of each language.
        static const int kOptionLeft[] = {176, 152, 106};
        Form08_Ergebnis->ShowResult(channel, bolt,
                                    d.CalcOption == CalculationOption::TestReportAlphaP ? QStringLiteral("2")
                                                                                         : QStringLiteral("1"),
                                    kOptionLeft[std::clamp(d.Language, 0, 2)], passes);
    }
}

void TFormErgebnis::BitBtn_WeiterClick()
{
    GrB_Optim->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{GrB_Beschr, L_Durcmesser, L_Gute, L_Lange, CB_Lange,
                                                      L_Schiene, L_Schraube, L_Verfug, L_Lagerware})
        w->setEnabled(true);
    // The bolt size the run used, unless the size is left to the run. Over
    // all channels the run fits the user's size to each profile: the list
    // keeps the user's size, which the project file stores, so that the
    // next run and a reopened project start from the same input.
    if (sv_.pages.ItemIndex(ListId::Form02_CB_Durchmesser) != 0
        && sv_.pages.ItemIndex(ListId::Form02_CB_Schienenprofil) != 0) {
        const int p = std::clamp(ds_.Schienenprofil, 1, static_cast<int>(kProfiles) - 1);
        sv_.pages.SetItemIndex(ListId::Form02_CB_Durchmesser, ds_.Durchmesser[p]);
    }
    buildingTree_ = true;
    VST->clear();
    buildingTree_ = false;
    CurrentProfileRow = nullptr;
    sv_.shell.SetReportCommandsEnabled(true);
    UpdateBoltPositions(ds_);
    RunInputChecks(ds_, sv_);
    continuing_ = true;
    accept();
    continuing_ = false;
}

} // namespace brevanto
