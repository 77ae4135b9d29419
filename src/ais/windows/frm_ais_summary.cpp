#include "ais/windows/frm_ais_summary.h"
#include "platform/gui/window_place.h"

#include "ais/ais_service.h"
#include "ais/ais_target_text.h"
#include "ais/windows/frm_ais_details.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane::ais {

namespace {

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The width `list` needs to show its lines and `more` whole, beside its frame and scroll bar.
int widthToShow(QListWidget* list, const QStringList& more)
{
    const int kept = list->count();
    list->addItems(more);
    const int width = list->sizeHintForColumn(0);
    while (list->count() > kept)
        delete list->takeItem(kept);
    return width + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
}

// Draws each line of a list in columns: the pieces between its tabs, each at its column's left
// edge. The columns are as wide as the widest piece of each, or its caption (worked out once the
// list is filled), with a gap between them. The one place that says where a column starts:
// the lines and the captions above them are both drawn at columnX().
class TabColumnsDelegate : public QStyledItemDelegate {
public:
    TabColumnsDelegate(QStringList captions, QObject* parent)
        : QStyledItemDelegate(parent), m_captions(std::move(captions))
    {
    }

    void measure(const QListWidget* list)
    {
        const QFontMetrics metrics(list->font());
        QList<int> widths;
        auto take = [&](const QStringList& pieces) {
            for (int k = 0; k < pieces.size(); ++k) {
                if (k >= widths.size())
                    widths << 0;
                widths[k] = std::max(widths[k], metrics.horizontalAdvance(pieces[k]));
            }
        };
        take(m_captions);
        for (int i = 0; i < list->count(); ++i)
            take(list->item(i)->text().split(QLatin1Char('\t')));
        m_lefts.clear();
        int left = 0;
        for (int w : widths) {
            m_lefts << left;
            left += w + metrics.horizontalAdvance(QStringLiteral("    "));
        }
        m_width = left;
        m_lastRight = widths.isEmpty() ? 0 : m_lefts.back() + widths.back();
    }
    const QList<int>& lefts() const { return m_lefts; }
    const QStringList& captions() const { return m_captions; }

    // Where column k starts on a line whose item rectangle starts at `itemLeft` (viewport
    // pixels): the item's text margin on the left, then the column's own offset.
    int columnX(int itemLeft, int k, const QWidget* widget) const
    {
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int left = k < m_lefts.size() ? m_lefts[k] : (m_lefts.isEmpty() ? 0 : m_width);
        return itemLeft + 2 * margin + left;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QStringList pieces = text.split(QLatin1Char('\t'));
        for (int k = 0; k < pieces.size(); ++k) {
            const int x = columnX(opt.rect.left(), k, widget);
            const QRect cell(x, area.top(), std::max(0, area.right() + 1 - x), area.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[k]);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const QStringList pieces = index.data().toString().split(QLatin1Char('\t'));
        const int last = pieces.size() - 1;
        const int left = last < m_lefts.size() ? m_lefts[last] : m_width;
        // Wide enough for the line's last piece and for every caption.
        const int right = std::max(left + metrics.horizontalAdvance(pieces[last]), m_lastRight);
        size.setWidth(std::max(size.width(), columnX(0, 0, option.widget) + right + 8));
        return size;
    }

private:
    QStringList m_captions;
    QList<int> m_lefts;
    int m_width = 0;
    int m_lastRight = 0;
};

// The captions over a list drawn by TabColumnsDelegate: each caption at its column's x as the
// delegate draws the lines, following the list when it scrolls sideways.
class TabColumnsHeader : public QWidget {
public:
    TabColumnsHeader(QListWidget* list, const TabColumnsDelegate* columns, QWidget* parent)
        : QWidget(parent), m_list(list), m_columns(columns)
    {
        setObjectName(QStringLiteral("Label1"));
        setAccessibleName(columns->captions().join(QLatin1Char(' ')));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
    QSize sizeHint() const override { return {0, fontMetrics().height() + 4}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where caption k starts, in this header's pixels.
    int captionX(int k) const
    {
        const int itemLeft = m_list->count() > 0 ? m_list->visualItemRect(m_list->item(0)).left()
                                                 : -m_list->horizontalScrollBar()->value();
        const int viewportX = m_columns->columnX(itemLeft, k, m_list->viewport());
        return mapFrom(window(), m_list->viewport()->mapTo(window(), QPoint(viewportX, 0))).x();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(m_list->font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QStringList& captions = m_columns->captions();
        for (int k = 0; k < captions.size(); ++k) {
            const int x = captionX(k);
            painter.drawText(QRect(x, 0, std::max(0, width() - x), height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, captions[k]);
        }
    }

private:
    QListWidget* m_list;
    const TabColumnsDelegate* m_columns;
};

} // namespace

FrmAISSummary::FrmAISSummary(AisService& ais, const OwnFix& own, bool gpsOn, QWidget* parent,
                             std::function<QTime()> now)
    : QDialog(parent), m_ais(ais), m_gpsOn(gpsOn), m_now(now ? std::move(now) : [] { return QTime::currentTime(); })
{
    setWindowTitle(QStringLiteral("AIS Target Summary"));
    resize(842, 501);
    m_targets = new QListWidget(this);
    m_targets->setObjectName(QStringLiteral("lstAISTargets"));
    // The captions are drawn by the columns that draw the lines, so each stands over its column
    // whatever the lengths of the names and figures below it.
    auto* columns = new TabColumnsDelegate({QStringLiteral("Index"), QStringLiteral("Message Type"), QStringLiteral("MMSI"),
                                            QStringLiteral("Vessel Name"), QStringLiteral("Range & Bearing")},
                                           m_targets);
    m_label1 = new TabColumnsHeader(m_targets, columns, this);
    auto* label2 = new QLabel(QStringLiteral("Vessel Details"), this);
    m_details = new QListWidget(this);
    m_details->setObjectName(QStringLiteral("List1"));
    m_cmdMark = new QPushButton(QStringLiteral("Mark This Point"), this);
    m_cmdClear = new QPushButton(QStringLiteral("Clear Marked Point"), this);
    m_cmdCopyDetails = new QPushButton(QStringLiteral("Copy Details to Clipboard"), this);
    m_cmdCopyList = new QPushButton(QStringLiteral("Copy List to Clipboard"), this);
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label1, 0, 0, 1, 2);
    grid->addWidget(m_targets, 1, 0, 4, 2);
    grid->addWidget(m_cmdCopyList, 5, 1);
    grid->addWidget(label2, 0, 2, 1, 2);
    grid->addWidget(m_details, 1, 2, 1, 2);
    grid->addWidget(m_cmdMark, 2, 2);
    grid->addWidget(m_cmdCopyDetails, 2, 3);
    grid->addWidget(m_cmdClear, 3, 2);
    grid->addWidget(m_cmdOK, 5, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);

    // A click on the current line shows it again (the details may have changed).
    onLineChosen(m_targets, this, [this](int row) { lstAISTargets_Click(row); }, LineChosenByCode::Runs);
    connect(m_cmdMark, &QPushButton::clicked, this, &FrmAISSummary::cmdMarkAISPt_Click);
    connect(m_cmdClear, &QPushButton::clicked, this, &FrmAISSummary::cmdClear_Click);
    connect(m_cmdCopyList, &QPushButton::clicked, this, &FrmAISSummary::Command1_Click);
    connect(m_cmdCopyDetails, &QPushButton::clicked, this, &FrmAISSummary::Command2_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_cmdOK);

    // Load
    m_atLoad = ais.AISTargets();
    for (int i = 1; i < static_cast<int>(m_atLoad.size()); ++i)
        m_targets->addItem(AisTargetListLine(i, m_atLoad[static_cast<size_t>(i)], own));
    columns->measure(m_targets);
    m_targets->setItemDelegate(columns);
    // Every line whole: the target list as wide as its longest line (bearing or position
    // included), the details as wide as any target's details would be; the window grows for them.
    QStringList details;
    const QTime loaded = m_now();
    for (size_t i = 1; i < m_atLoad.size(); ++i)
        details << AisVesselLines(m_atLoad[i], m_gpsOn, static_cast<float>(loaded.hour() + loaded.minute() / 60.0));
    m_targets->setMinimumWidth(widthToShow(m_targets, {}));
    m_details->setMinimumWidth(widthToShow(m_details, details));
    grid->activate();
    placeWindow(this);
    const int chosen = AisClosingTarget(m_atLoad, own);
    if (chosen > 0)
        m_targets->setCurrentRow(chosen - 1);
    else
        // No line is current until the user picks one: the list taking the focus as the window
        // opens must not make its first line current (and so show its details and buttons).
        m_targets->setCurrentIndex(QModelIndex());
    m_cmdClear->setVisible(ais.MarkedAISPoint.Shown == -1);
    m_cmdMark->setVisible(false);
}

QList<int> FrmAISSummary::targetColumns() const
{
    const auto* columns = dynamic_cast<const TabColumnsDelegate*>(m_targets->itemDelegate());
    return columns ? columns->lefts() : QList<int>();
}

QStringList FrmAISSummary::targetCaptions() const
{
    const auto* columns = dynamic_cast<const TabColumnsDelegate*>(m_targets->itemDelegate());
    return columns ? columns->captions() : QStringList();
}

void FrmAISSummary::lstAISTargets_Click(int row)
{
    if (row < 0 || row + 1 >= static_cast<int>(m_atLoad.size()))
        return;
    m_details->clear();
    m_cmdMark->setVisible(true);
    m_cmdClear->setVisible(true);
    const AISTarget& then = m_atLoad[static_cast<size_t>(row + 1)];
    const AISTarget* live = m_ais.table.at(m_ais.table.indexOf(then.MMSI));
    const AISTarget& t = live ? *live : then;
    placeWindow(this);
    const QTime now = m_now();
    m_details->addItems(AisVesselLines(t, m_gpsOn, static_cast<float>(now.hour() + now.minute() / 60.0)));
    SelectedTargetLat = t.Lat;
    SelectedTargetLon = t.Lon;
}

void FrmAISSummary::cmdMarkAISPt_Click()
{
    m_ais.MarkedAISPoint.Shown = -1;
    m_ais.MarkedAISPoint.Lat = SelectedTargetLat;
    m_ais.MarkedAISPoint.Lon = SelectedTargetLon;
}

void FrmAISSummary::cmdClear_Click()
{
    m_cmdClear->setVisible(false);
    m_cmdMark->setVisible(false);
    m_ais.MarkedAISPoint.Shown = 0;
}

void FrmAISSummary::targetsGone()
{
    m_atLoad.resize(std::min<size_t>(m_atLoad.size(), 1));
    m_targets->clear();
    m_details->clear();
    m_cmdMark->setVisible(false);
    SelectedTargetLat = 0;
    SelectedTargetLon = 0;
}

void FrmAISSummary::Command1_Click()
{
    // Each line in turn becomes the current one, so the last target's details are left shown.
    for (int i = 0; i < m_targets->count(); ++i)
        m_targets->setCurrentRow(i);
    CopyAisLines(this, linesOf(m_targets));
}

void FrmAISSummary::Command2_Click()
{
    if (m_details->count() > 0)
        m_details->setCurrentRow(m_details->count() - 1);
    CopyAisLines(this, linesOf(m_details));
}

} // namespace corvane::ais
