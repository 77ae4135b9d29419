#include "support/window_gallery.h"

#include "platform/gui/window_keys.h"

#include <QAbstractButton>
#include <QColor>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFocusFrame>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QSet>
#include <QMap>
#include <QRubberBand>
#include <QScreen>
#include <QSizeGrip>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextItem>
#include <QToolBar>
#include <QTreeView>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace corvane::test {

namespace {

QString describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return name + QLatin1Char(' ') + windowClassName(w);
}

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// A control inside an item view or scroll area scrolls into sight; its place says nothing of
// the window's layout.
bool scrolls(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

// The text as drawn: "&" marks the next letter, "&&" is one "&".
QString shownText(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

QSize textSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    return r.size();
}

void checkLabel(const QLabel* label, QStringList& found)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || label->textFormat() == Qt::MarkdownText)
        return;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(int(std::ceil(label->wordWrap() ? doc.idealWidth() : doc.size().width())),
                     int(std::ceil(doc.size().height())));
    } else {
        const QFontMetrics fm(label->font());
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        need = fm.boundingRect(room, flags, label->buddy() ? text : text).size();
    }
    if (need.width() > room.width() || need.height() > room.height())
        found << QStringLiteral("%1 \"%2\" needs %3, has %4")
                     .arg(describe(label), text.left(60), sizeText(need), sizeText(room.size()));
}

void checkButton(QAbstractButton* b, QStringList& found)
{
    if (b->text().isEmpty() || qobject_cast<QToolButton*>(b))
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    QSize need = textSize(b->font(), shownText(b->text()));
    if (!b->icon().isNull())
        need.rwidth() += b->iconSize().width() + 4;
    if (need.width() > room.width() || need.height() > room.height())
        found << QStringLiteral("%1 \"%2\" needs %3, has %4")
                     .arg(describe(b), b->text(), sizeText(need), sizeText(room.size()));
}

// A toolbar too short for its buttons hides the last ones behind its extension arrow.
void checkToolBar(QToolBar* bar, QStringList& found)
{
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QWidget* button = bar->widgetForAction(a);
        if (button && !button->isVisibleTo(bar))
            found << QStringLiteral("%1 hides button %2 \"%3\" behind its extension")
                         .arg(describe(bar), a->objectName(), a->toolTip().left(30));
    }
}

void checkGroupTitle(const QGroupBox* g, QStringList& found)
{
    if (g->title().isEmpty())
        return;
    const int need = textSize(g->font(), shownText(g->title())).width();
    const int room = g->width() - 2 * g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, g) - 8;
    if (need > room)
        found << QStringLiteral("%1 title \"%2\" needs %3 px, has %4 px").arg(describe(g), g->title()).arg(need).arg(room);
}

void checkHeader(const QHeaderView* header, QStringList& found)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
            continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        const QVariant f = header->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        if (f.canConvert<QFont>())
            font = f.value<QFont>().resolve(font);
        const QSize need = textSize(font, text);
        const int room = header->sectionSize(i) - 2 * margin;
        if (need.width() > room || need.height() > header->height())
            found << QStringLiteral("%1 column %2 \"%3\" needs %4 px, has %5 px")
                         .arg(describe(header->parentWidget() ? header->parentWidget() : header))
                         .arg(i)
                         .arg(text)
                         .arg(need.width())
                         .arg(room);
    }
}


// ---- text boxes, spin boxes and combo boxes

// The longest value a box of this kind is given: a position box shows a position to the
// hundredth of a minute, a time box a time of day. The kind is read from the box's name where
// it has one, else from what it shows.
struct BoxKind {
    QRegularExpression name;
    QRegularExpression shown;
    QString longest;
};

const std::vector<BoxKind>& boxKinds()
{
    static const std::vector<BoxKind> kinds = {
        {QRegularExpression(QStringLiteral("lat(itude)?$"), QRegularExpression::CaseInsensitiveOption),
         QRegularExpression(QStringLiteral("^\\d{1,2}[.,]\\d\\d([.,]\\d+)?\\s*[NS]$")), QStringLiteral("51.06.90N")},
        {QRegularExpression(QStringLiteral("lon(g|gitude)?$"), QRegularExpression::CaseInsensitiveOption),
         QRegularExpression(QStringLiteral("^\\d{1,3}[.,]\\d\\d([.,]\\d+)?\\s*[EW]$")), QStringLiteral("001.20.70E")},
        {QRegularExpression(QStringLiteral("time$"), QRegularExpression::CaseInsensitiveOption),
         QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d$")), QStringLiteral("23:59")},
    };
    return kinds;
}

// A name box's longest name: as many letters of a real name as the box takes.
const int kLongestNameBox = 40;
const QString kSampleName = QStringLiteral("Anvil Point Harbour Entrance Fairway Buoy");
// What an empty box of no known kind must have room for.
const int kFewDigits = 4;

// The texts a line edit must show whole: its own, and the longest of its kind.
QStringList boxTexts(const QLineEdit* e)
{
    QStringList texts;
    if (e->echoMode() == QLineEdit::Normal && !e->text().isEmpty())
        texts << e->text();
    const QString name = e->objectName();
    bool kindFound = false;
    for (const BoxKind& kind : boxKinds()) {
        if ((!name.isEmpty() && kind.name.match(name).hasMatch()) || kind.shown.match(e->text().trimmed()).hasMatch()) {
            texts << kind.longest;
            kindFound = true;
            break;
        }
    }
    // A box of a few characters (a speed, a bearing, a duration) takes that many digits.
    const int length = e->maxLength();
    if (!kindFound && length <= 6 && e->inputMask().isEmpty())
        texts << QString(length, QLatin1Char('0'));
    else if (!kindFound && length <= kLongestNameBox && name.endsWith(QLatin1String("name"), Qt::CaseInsensitive))
        texts << kSampleName.left(length);
    // An empty box a person types into shows a few digits at least, whatever its kind.
    if (texts.isEmpty() && !e->isReadOnly())
        texts << QString(std::min(length, kFewDigits), QLatin1Char('0'));
    return texts;
}

// The room a line edit gives its text: inside its frame and text margins, less the two pixels
// either side it keeps and the cursor.
int lineEditRoom(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2 - 1;
}

QString spinText(const QAbstractSpinBox* box, double value, int decimals)
{
    QString digits = decimals < 0 ? box->locale().toString(qlonglong(std::llround(value)))
                                  : box->locale().toString(value, 'f', decimals);
    if (!box->isGroupSeparatorShown())
        digits.remove(box->locale().groupSeparator());
    return digits;
}

// The texts a spin box shows at the ends of its range, and now.
QStringList spinTexts(const QAbstractSpinBox* box)
{
    QStringList texts{box->text()};
    if (const auto* s = qobject_cast<const QSpinBox*>(box)) {
        texts << s->prefix() + spinText(box, s->maximum(), -1) + s->suffix();
        texts << (s->specialValueText().isEmpty() ? s->prefix() + spinText(box, s->minimum(), -1) + s->suffix()
                                                  : s->specialValueText());
    } else if (const auto* d = qobject_cast<const QDoubleSpinBox*>(box)) {
        texts << d->prefix() + spinText(box, d->maximum(), d->decimals()) + d->suffix();
        texts << (d->specialValueText().isEmpty() ? d->prefix() + spinText(box, d->minimum(), d->decimals()) + d->suffix()
                                                  : d->specialValueText());
    }
    return texts;
}

QStringList comboTexts(const QComboBox* c)
{
    QStringList texts{c->currentText()};
    QString longest;
    const QFontMetrics fm(c->font());
    for (int i = 0; i < std::min(c->count(), 400); ++i)
        if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(longest))
            longest = c->itemText(i);
    if (!longest.isEmpty())
        texts << longest;
    return texts;
}

void checkTexts(const QWidget* box, const QStringList& texts, int room, QStringList& found)
{
    const QFontMetrics fm(box->font());
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        const int need = fm.horizontalAdvance(text);
        if (need > room) {
            found << QStringLiteral("%1 \"%2\" needs %3 px, has %4 px").arg(describe(box), text).arg(need).arg(room);
            return; // the box is too narrow: one line says so
        }
    }
}

const int kUpDownWidth = 24;

void checkLineEdit(const QLineEdit* e, QStringList& found)
{
    const QWidget* owner = e->parentWidget();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(owner)) {
        // A spin box held to the width of its arrows is an up-down control: the box beside it
        // shows its value.
        if (spin->maximumWidth() <= kUpDownWidth)
            return;
        checkTexts(spin, spinTexts(spin), lineEditRoom(e), found);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(owner)) {
        checkTexts(combo, comboTexts(combo), lineEditRoom(e), found);
    } else {
        checkTexts(e, boxTexts(e), lineEditRoom(e), found);
    }
}

void checkCombo(const QComboBox* c, QStringList& found)
{
    if (c->isEditable())
        return; // its text box is looked at as one
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    int room = field.width() - 2 * 2;
    if (!c->itemIcon(c->currentIndex()).isNull())
        room -= c->iconSize().width() + 4;
    checkTexts(c, comboTexts(c), room, found);
}

// ---- lists, trees and tables

void checkItemView(QAbstractItemView* view, QStringList& found)
{
    const QAbstractItemModel* model = view->model();
    if (!model || qobject_cast<QHeaderView*>(view))
        return;
    auto* list = qobject_cast<QListView*>(view);
    if (list && (list->viewMode() == QListView::IconMode || list->isWrapping()))
        return;
    auto* table = qobject_cast<QTableView*>(view);
    auto* tree = qobject_cast<QTreeView*>(view);
    if (!list && !table && !tree)
        return;
    const int viewWidth = view->viewport()->width();
    QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
    const QModelIndex root = view->rootIndex();
    const int rows = std::min(model->rowCount(root), 400);
    const int columns = list ? 1 : model->columnCount(root);
    for (int c = 0; c < columns; ++c) {
        const int column = list ? list->modelColumn() : c;
        if ((table && table->isColumnHidden(column)) || (tree && tree->isColumnHidden(column)))
            continue;
        if (header && header->sectionSize(column) > 0) {
            const int end = header->sectionViewportPosition(column) + header->sectionSize(column);
            if (end > viewWidth + 1) {
                found << QStringLiteral("%1 column %2 \"%3\" ends at %4 px, beyond the list's %5 px")
                             .arg(describe(view))
                             .arg(column)
                             .arg(model->headerData(column, Qt::Horizontal).toString())
                             .arg(end)
                             .arg(viewWidth);
                continue;
            }
        }
        int cut = 0;
        QString first;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, column, root);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QRect rect = view->visualRect(index);
            if (!rect.isValid())
                continue;
            const int need = view->sizeHintForIndex(index).width();
            const int room = list ? viewWidth - rect.left() : rect.width();
            if (need > room) {
                if (cut++ == 0)
                    first = QStringLiteral("row %1 \"%2\" needs %3 px, has %4 px").arg(r).arg(text.left(70)).arg(need).arg(room);
            }
        }
        if (cut > 0)
            found << QStringLiteral("%1 column %2: %3 rows cut, the first %4").arg(describe(view)).arg(column).arg(cut).arg(first);
    }
}

// ---- lines padded into columns

// A list whose lines pad their first field with blanks so that what follows (": " and the
// rest) stands at one place in every line lines up only when the padded fields take the same
// room on screen, as in a fixed-pitch font. Lines with a tab before the ": " are laid out by
// the tab stops, not by the padding.
void checkPaddedColumns(const QAbstractItemView* view, QStringList& found)
{
    const auto* list = qobject_cast<const QListView*>(view);
    const QAbstractItemModel* model = view->model();
    if (!list || !model)
        return;
    const QModelIndex root = view->rootIndex();
    const int rows = std::min(model->rowCount(root), 400);
    struct Line {
        QString text;
        qreal end; // where the text before ": " ends, in pixels
    };
    QMap<int, QList<Line>> byPlace; // the ": "'s place in the line -> the lines with it there
    QSet<int> padded;
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = model->index(r, list->modelColumn(), root);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int at = int(text.indexOf(QLatin1String(": ")));
        if (at < 2 || text.left(at).contains(QLatin1Char('\t')))
            continue;
        QFont font = view->font();
        const QVariant f = index.data(Qt::FontRole);
        if (f.canConvert<QFont>())
            font = f.value<QFont>().resolve(font);
        byPlace[at] << Line{text, QFontMetricsF(font).horizontalAdvance(text.left(at))};
        if (text.at(at - 1) == QLatin1Char(' ') && text.at(at - 2) == QLatin1Char(' '))
            padded.insert(at);
    }
    for (auto it = byPlace.cbegin(); it != byPlace.cend(); ++it) {
        if (!padded.contains(it.key()) || it.value().size() < 2)
            continue;
        const auto [least, most] = std::minmax_element(it.value().cbegin(), it.value().cend(),
                                                       [](const Line& a, const Line& b) { return a.end < b.end; });
        if (most->end - least->end > 1.0)
            found << QStringLiteral("%1 lines padded to put \": \" at character %2 do not line up: \"%3\" puts it at %4 px, "
                                    "\"%5\" at %6 px (not a fixed-pitch font)")
                         .arg(describe(view))
                         .arg(it.key())
                         .arg(least->text.left(50))
                         .arg(std::lround(least->end))
                         .arg(most->text.left(50))
                         .arg(std::lround(most->end));
    }
}

// ---- controls lying over each other

// Controls whose children their own class places (a scroll area's bars, a spin box's text, a
// tab widget's pages): what they put over each other is theirs to mind.
bool placesOwnChildren(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QSplitter*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QMainWindow*>(w)
        || qobject_cast<const QStatusBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStackedWidget*>(w)
        || qobject_cast<const QDockWidget*>(w) || qobject_cast<const QAbstractButton*>(w);
}

bool laidOver(const QWidget* w)
{
    return qobject_cast<const QSizeGrip*>(w) || qobject_cast<const QRubberBand*>(w) || qobject_cast<const QFocusFrame*>(w)
        || w->objectName().startsWith(QLatin1String("qt_"));
}

QString shortText(const QWidget* w)
{
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text.left(30));
}

// Controls made to lie over another (by their object names), and why.
struct Overlay {
    const char* over;
    const char* under;
};
const Overlay kOverlays[] = {
    // The chart's overview: the whole picture, small, in the chart's top right corner with the
    // shown area marked, as the chart window has always shown it.
    {"Gdviewer2", "oGdViewer"},
    // The dividers' range and bearing, shown on the chart beside the dividers while they are
    // open.
    {"lbldividers", "oGdViewer"},
};

bool meantToOverlay(const QWidget* a, const QWidget* b)
{
    for (const Overlay& o : kOverlays)
        if ((a->objectName() == QLatin1String(o.over) && b->objectName() == QLatin1String(o.under))
            || (b->objectName() == QLatin1String(o.over) && a->objectName() == QLatin1String(o.under)))
            return true;
    return false;
}

void checkSiblings(const QWidget* parent, const QWidget* window, QStringList& found)
{
    if (placesOwnChildren(parent))
        return;
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(window) && !qobject_cast<const QMenu*>(w) && !laidOver(w)
            && !w->size().isEmpty())
            shown << w;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
            // A shared border pixel or two is how frames meet; more lies over the other control.
            if (both.width() > 2 && both.height() > 2 && !meantToOverlay(shown[i], shown[j]))
                found << QStringLiteral("%1%2 and %3%4 lie over each other (%5 at %6,%7)")
                             .arg(describe(shown[i]), shortText(shown[i]), describe(shown[j]), shortText(shown[j]),
                                  sizeText(both.size()))
                             .arg(both.x())
                             .arg(both.y());
        }
}

// ---- text a control paints itself

struct PaintedText {
    QString text;
    QRectF ink;    // the letters' outline, in the control's pixels
    QRectF clip;   // the painter's clip then, or empty for none
};

// A paint engine that draws nothing and writes down where each text would be drawn.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice* device) override
    {
        m_device = device;
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            lines.append({painter()->deviceTransform().map(l[i]), painter()->pen().color()});
    }
    void drawLines(const QLine* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            lines.append({painter()->deviceTransform().map(QLineF(l[i])), painter()->pen().color()});
    }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i)
            rects.append(painter()->deviceTransform().mapRect(r[i]));
    }
    void drawRects(const QRect* r, int n) override
    {
        for (int i = 0; i < n; ++i)
            rects.append(painter()->deviceTransform().mapRect(QRectF(r[i])));
    }
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        const QFontMetricsF fm(item.font(), m_device);
        const QTransform toDevice = painter()->deviceTransform();
        PaintedText t;
        t.text = text;
        t.ink = toDevice.mapRect(fm.tightBoundingRect(text).translated(at));
        if (painter()->hasClipping())
            t.clip = toDevice.mapRect(painter()->clipBoundingRect());
        texts.append(t);
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;
    struct Line {
        QLineF at;         // in the control's pixels
        QColor colour;
    };
    QList<Line> lines;
    QList<QRectF> rects;   // in the control's pixels

private:
    QPaintDevice* m_device = nullptr;
};

class TextRecordingDevice : public QPaintDevice {
public:
    TextRecordingDevice(const QSize& size, const QWidget* like) : m_size(size), m_dpiX(like->logicalDpiX()), m_dpiY(like->logicalDpiY()) {}
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
};

// A control of the program's own that paints (not one of the toolkit's, whose text the checks
// above read from its properties). The chart (a scroll area) is not one: its names and marks
// stand at their places on the sea, the picture scrolls under the window, and what the edge
// cuts lies beyond the part in view.
QWidget* ownPaintedSurface(QWidget* w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (cls.startsWith(QLatin1Char('Q')) && !cls.contains(QLatin1String("::")))
        return nullptr;
    if (qobject_cast<QAbstractScrollArea*>(w))
        return nullptr;
    return w;
}

QString rectText(const QRectF& r)
{
    const QRect i = r.toAlignedRect();
    return QStringLiteral("%1,%2 %3x%4").arg(i.x()).arg(i.y()).arg(i.width()).arg(i.height());
}

void checkGraphLabels(QWidget* owner, const QList<TextRecorder::Line>& lines, QStringList& found);

void checkPaintedText(QWidget* owner, QStringList& found)
{
    QWidget* surface = ownPaintedSurface(owner);
    if (!surface || surface->size().isEmpty())
        return;
    TextRecordingDevice device(surface->size(), surface);
    surface->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    checkGraphLabels(owner, device.recorder.lines, found);
    const QList<PaintedText>& texts = device.recorder.texts;
    // Half a pixel of a letter's outline beyond an edge is rounding, not a cut letter.
    const QRectF whole = QRectF(QPointF(0, 0), QSizeF(surface->size())).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const PaintedText& t : texts) {
        if (!whole.contains(t.ink))
            found << QStringLiteral("%1 paints \"%2\" at %3, outside its %4")
                         .arg(describe(owner), t.text.left(60), rectText(t.ink), sizeText(surface->size()));
        else if (!t.clip.isEmpty() && !t.clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.ink))
            found << QStringLiteral("%1 paints \"%2\" at %3, cut by its clip %4")
                         .arg(describe(owner), t.text.left(60), rectText(t.ink), rectText(t.clip));
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].ink.intersected(texts[j].ink);
            if (both.width() <= 1 || both.height() <= 1)
                continue;
            // The same text drawn twice a pixel or two apart is a halo or a shadow.
            if (texts[i].text == texts[j].text && (texts[i].ink.topLeft() - texts[j].ink.topLeft()).manhattanLength() <= 3)
                continue;
            found << QStringLiteral("%1 paints \"%2\" at %3 over \"%4\" at %5")
                         .arg(describe(owner), texts[j].text.left(40), rectText(texts[j].ink), texts[i].text.left(40),
                              rectText(texts[i].ink));
        }
}

// ---- lines of cells between tabs

} // namespace

QList<PaintedWords> paintedTexts(QWidget* control)
{
    QList<PaintedWords> out;
    if (!control || control->size().isEmpty())
        return out;
    TextRecordingDevice device(control->size(), control);
    control->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    for (const PaintedText& t : device.recorder.texts)
        out.append({t.text, t.ink});
    return out;
}

QStringList tabColumnFaults(QAbstractItemView* view)
{
    QStringList found;
    auto* list = qobject_cast<QListView*>(view);
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!list || !model || view->viewport()->size().isEmpty())
        return found;
    TextRecordingDevice device(view->viewport()->size(), view->viewport());
    view->viewport()->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    const QModelIndex root = view->rootIndex();
    const int rows = std::min(model->rowCount(root), 400);
    struct Start {
        int row;
        qreal x;
        QString text;
    };
    QMap<int, QList<Start>> byCell; // cell k (from 1) -> where it starts in each line shown
    const qreal space = QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char(' '));
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = model->index(r, list->modelColumn(), root);
        const QStringList cells = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        const QRect rect = view->visualRect(index);
        if (cells.size() < 2 || !rect.isValid() || !view->viewport()->rect().intersects(rect))
            continue;
        // The painted pieces of this line, left to right.
        QList<PaintedText> pieces;
        for (const PaintedText& t : device.recorder.texts)
            if (rect.contains(t.ink.center().toPoint()))
                pieces << t;
        std::sort(pieces.begin(), pieces.end(), [](const PaintedText& a, const PaintedText& b) { return a.ink.left() < b.ink.left(); });
        qsizetype from = 0;
        for (int k = 0; k < cells.size(); ++k) {
            const QString cell = cells[k].trimmed();
            if (cell.isEmpty())
                continue;
            // The first piece, after the cells before, that the cell's text begins with (a
            // cell may be painted in several pieces).
            qsizetype at = from;
            while (at < pieces.size() && !cell.startsWith(pieces[at].text.trimmed()) && !pieces[at].text.trimmed().startsWith(cell))
                ++at;
            if (at == pieces.size())
                break;
            if (k > 0)
                byCell[k] << Start{r, pieces[at].ink.left(), cell};
            // A cell ends a clear space before the next begins: "19/3/2008" run into "12:00"
            // reads as one word however well both line up.
            if (at > 0 && pieces[at - 1].ink.right() + space > pieces[at].ink.left())
                found << QStringLiteral("%1 row %2: \"%3\" runs into \"%4\" (%5 px apart, a space is %6 px)")
                             .arg(describe(view))
                             .arg(r)
                             .arg(pieces[at - 1].text.trimmed().left(40), cell.left(40))
                             .arg(pieces[at].ink.left() - pieces[at - 1].ink.right(), 0, 'f', 1)
                             .arg(space, 0, 'f', 1);
            from = at + 1;
        }
    }
    for (auto it = byCell.cbegin(); it != byCell.cend(); ++it) {
        const auto [least, most] = std::minmax_element(it.value().cbegin(), it.value().cend(),
                                                       [](const Start& a, const Start& b) { return a.x < b.x; });
        // A letter's own side bearing moves its outline a pixel or two; a column out of line
        // by a tab stop is far more.
        if (it.value().size() >= 2 && most->x - least->x > 3.0)
            found << QStringLiteral("%1 column %2 does not line up: row %3 \"%4\" starts at %5 px, row %6 \"%7\" at %8 px")
                         .arg(describe(view))
                         .arg(it.key())
                         .arg(least->row)
                         .arg(least->text.left(40))
                         .arg(std::lround(least->x))
                         .arg(most->row)
                         .arg(most->text.left(40))
                         .arg(std::lround(most->x));
    }
    return found;
}

namespace {

// ---- a graph's labels under the grid lines or bars they name

// The value a graph label names: a time of day ("03:00", "21:00 Hours") in minutes, or a
// whole number; the text it is read from is the label's first word.
struct AxisLabel {
    QString text;
    double value = 0;
    QRectF word;   // the first word's place, in the graph's pixels
};

bool axisValue(const QString& text, double& value, QString& word)
{
    static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2}):(\\d\\d)(\\s|$)"));
    const auto m = time.match(text);
    if (!m.hasMatch())
        return false;
    value = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    word = m.captured(1) + QLatin1Char(':') + m.captured(2);
    return true;
}

// The graph's labels that stand under it: its sibling labels whose top lies within two lines
// below its foot, across its width, reading a time of day.
QList<AxisLabel> labelsUnder(const QWidget* graph)
{
    QList<AxisLabel> out;
    const QWidget* parent = graph->parentWidget();
    if (!parent)
        return out;
    const QRect g = graph->geometry();
    for (const QObject* o : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(o);
        if (!label || !label->isVisibleTo(parent))
            continue;
        AxisLabel a;
        QString word;
        if (!axisValue(label->text(), a.value, word))
            continue;
        const QRect at = label->geometry();
        if (at.top() < g.bottom() - 1 || at.top() > g.bottom() + 2 * label->fontMetrics().height()
            || at.right() < g.left() || at.left() > g.right())
            continue;
        const QFontMetrics fm(label->font());
        const int m = label->margin();
        const QRect drawn = fm.boundingRect(label->contentsRect().adjusted(m, m, -m, -m), int(label->alignment()), label->text());
        a.text = label->text();
        a.word = QRectF(at.left() - g.left() + drawn.left(), at.top() - g.top() + drawn.top(), fm.horizontalAdvance(word),
                        drawn.height());
        out << a;
    }
    return out;
}

// Each time label under a graph that draws vertical grid lines stands under one of them (its
// first word across the line), and the labels in the order of their times stand under lines
// in the same order, one line each, at equal steps of lines for equal steps of time.
void checkGraphLabels(QWidget* owner, const QList<TextRecorder::Line>& lines, QStringList& found)
{
    QList<AxisLabel> labels = labelsUnder(owner);
    if (labels.size() < 2)
        return;
    // The grid: vertical lines across at least half the graph's height, in the colour most of
    // them have (a cursor line of another colour is no grid line).
    QList<TextRecorder::Line> upright;
    QHash<QRgb, int> colours;
    for (const TextRecorder::Line& l : lines)
        if (std::abs(l.at.dx()) < 0.5 && std::abs(l.at.dy()) >= owner->height() / 2.0) {
            upright << l;
            ++colours[l.colour.rgba()];
        }
    QRgb gridColour = 0;
    int most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            gridColour = it.key();
        }
    std::vector<double> grid;
    for (const TextRecorder::Line& l : upright)
        if (l.colour.rgba() == gridColour)
            grid.push_back(l.at.x1());
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end(), [](double a, double b) { return std::abs(a - b) < 1.0; }), grid.end());
    if (grid.size() < 2)
        return;
    std::sort(labels.begin(), labels.end(), [](const AxisLabel& a, const AxisLabel& b) { return a.value < b.value; });
    QList<int> under;
    for (const AxisLabel& a : labels) {
        int best = -1;
        for (size_t i = 0; i < grid.size(); ++i)
            if (grid[i] >= a.word.left() - 0.5 && grid[i] <= a.word.right() + 0.5
                && (best < 0 || std::abs(grid[i] - a.word.center().x()) < std::abs(grid[size_t(best)] - a.word.center().x())))
                best = int(i);
        if (best < 0) {
            QStringList xs;
            for (double x : grid)
                xs << QString::number(std::lround(x));
            found << QStringLiteral("%1 label \"%2\" stands at %3..%4 px, under none of its grid lines (%5)")
                         .arg(describe(owner), a.text)
                         .arg(std::lround(a.word.left()))
                         .arg(std::lround(a.word.right()))
                         .arg(xs.join(QLatin1Char(',')));
        }
        under << best;
    }
    if (under.contains(-1))
        return;
    for (qsizetype i = 2; i < under.size(); ++i) {
        const double lineStep = under[i] - under[i - 1], before = under[i - 1] - under[i - 2];
        const double timeStep = labels[i].value - labels[i - 1].value, timeBefore = labels[i - 1].value - labels[i - 2].value;
        if (lineStep <= 0 || before <= 0 || std::abs(lineStep * timeBefore - before * timeStep) > 1e-9)
            found << QStringLiteral("%1 label \"%2\" stands under grid line %3, out of step with \"%4\" under line %5")
                         .arg(describe(owner), labels[i].text)
                         .arg(under[i])
                         .arg(labels[i - 1].text)
                         .arg(under[i - 1]);
    }
}

bool inOwnWindow(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return true;
}

} // namespace

QString windowClassName(const QWidget* window)
{
    QString name = QString::fromLatin1(window->metaObject()->className());
    const int cut = name.lastIndexOf(QLatin1String("::"));
    return cut < 0 ? name : name.mid(cut + 2);
}

QStringList clippedControls(QWidget* window)
{
    QStringList found;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->isWindow() || !w->isVisibleTo(window) || qobject_cast<QMenu*>(w))
            continue;
        bool inOwnWindow = true;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->isWindow())
                inOwnWindow = false;
        if (!inOwnWindow)
            continue;
        if (auto* header = qobject_cast<QHeaderView*>(w))
            checkHeader(header, found);
        if (scrolls(w, window))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && !QRect(QPoint(0, 0), parent->size()).contains(w->geometry()))
            found << QStringLiteral("%1 at %2,%3 %4 lies outside %5 %6")
                         .arg(describe(w))
                         .arg(w->x())
                         .arg(w->y())
                         .arg(sizeText(w->size()), describe(parent), sizeText(parent->size()));
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, found);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(button, found);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            checkGroupTitle(group, found);
    }
    return found;
}

QStringList galleryFaults(QWidget* window)
{
    QStringList found = clippedControls(window);
    checkSiblings(window, window, found);
    checkPaintedText(window, found);
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->isWindow() || !w->isVisibleTo(window) || qobject_cast<QMenu*>(w) || !inOwnWindow(w, window))
            continue;
        checkSiblings(w, window, found);
        checkPaintedText(w, found);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            checkLineEdit(e, found);
        else if (auto* bar = qobject_cast<QToolBar*>(w))
            checkToolBar(bar, found);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            checkCombo(c, found);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            checkItemView(v, found);
            checkPaddedColumns(v, found);
        }
    }
    return found;
}

QString returnKeyButton(const QWidget* window)
{
    const QAbstractButton* b = returnButton(window);
    return b ? shownText(b->text()).trimmed() : QStringLiteral("none");
}

QString returnKeyFault(const QWidget* window)
{
    const QAbstractButton* b = returnButton(window);
    if (!b)
        return QString();
    // "Open Grib File" is the GRIB import window's main action: the window is there to read one.
    static const QRegularExpression sideAction(
        QStringLiteral("^(cancel|exit|close|search|test|print|open(?! grib file)|browse|set colou?r|stop|finish|clear|remove)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // A push button the person tabbed or clicked to holds the focus and takes Return, as on
    // Windows and in Qt (a Test Port pressed gives its place and the focus to Stop Test); a
    // window that opens so is the opening-focus check's fault.
    if (b == window->focusWidget())
        return QString();
    const QString text = shownText(b->text()).trimmed();
    if (b == cancelButton(window) || sideAction.match(text).hasMatch())
        return QStringLiteral("Return presses %1 \"%2\", not the window's main action")
            .arg(describe(b), text);
    return QString();
}

QString openingFocusFault(const QWidget* window)
{
    const auto* focused = qobject_cast<const QAbstractButton*>(window->focusWidget());
    if (!focused || focused == mainActionButton(window))
        return QString();
    return QStringLiteral("opens with the focus on %1 \"%2\", not on an entry box or its main action")
        .arg(describe(focused), shownText(focused->text()).trimmed());
}

QSize smallestWindowSize(const QWidget* window)
{
    QSize smallest = window->minimumSize();
    if (smallest.width() <= 0 || smallest.height() <= 0)
        smallest = smallest.expandedTo(window->minimumSizeHint());
    return smallest.expandedTo(QSize(1, 1)).boundedTo(window->maximumSize());
}

QString outsideScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return QStringLiteral("the window is on no screen");
    const QRect frame = window->frameGeometry();
    const QRect area = screen->availableGeometry();
    if (area.contains(frame))
        return QString();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("frame %1 runs past the screen's free area %2").arg(text(frame), text(area));
}

QString outsideScreen(const QWidget* window, const QSize& least)
{
    const QScreen* screen = window->screen();
    if (!screen || screen->availableSize().expandedTo(least) == screen->availableSize())
        return outsideScreen(window);
    // Placed on a screen smaller than the least, the window is measured by its frame's size:
    // where it stands there says nothing of where it would stand on the screen it is made for.
    // Where it fills the free area one way (a main window maximised, a window filling it as
    // asked) it is as large as that screen, not its contents: on the least it would fill that.
    QSize frame = window->frameGeometry().size();
    const QSize free = screen->availableSize();
    if (frame.width() >= free.width())
        frame.setWidth(std::min(frame.width(), least.width()));
    if (frame.height() >= free.height())
        frame.setHeight(std::min(frame.height(), least.height()));
    if (frame.width() <= least.width() && frame.height() <= least.height())
        return QString();
    const QString over = frame.width() > least.width() && frame.height() > least.height() ? QStringLiteral("wider and taller")
                         : frame.width() > least.width()                                  ? QStringLiteral("wider")
                                                                                          : QStringLiteral("taller");
    return QStringLiteral("frame %1 is %2 than a %3 screen's free area")
        .arg(sizeText(frame), over, sizeText(least));
}

QString saveGalleryPicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_GALLERY_DIR");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return window->grab().save(path) ? path : QString();
}

} // namespace corvane::test
