#include "app/dialogs/frm_quick_instructions.h"

#include "app/dialogs/help_texts.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane {

namespace {

// Draws a line whose tabs move to the next column (every `stop` pixels from `x`).
void drawTabbedLine(QPainter& painter, qreal x, qreal baseline, qreal stop, const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (int column = 0; column < parts.size(); ++column) {
        if (!parts[column].isEmpty())
            painter.drawText(QPointF(x + column * stop, baseline), parts[column]);
    }
}

// Draws a line of the list with its tabs as columns: the key column at one tab stop, the text
// column at the next.
class TabbedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        const QFontMetrics fm(opt.font);
        const int stop = fm.horizontalAdvance(QLatin1Char('M')) * 6;
        const qreal baseline = opt.rect.top() + (opt.rect.height() + fm.ascent() - fm.descent()) / 2.0;
        drawTabbedLine(*painter, opt.rect.left() + 4, baseline, stop, text);
        painter->restore();
    }
};

} // namespace

FrmQuickInstructions::FrmQuickInstructions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    holdOpeningSizeAsMinimum(this);
    setObjectName(QStringLiteral("frmQuickInstructions"));
    setWindowTitle(QStringLiteral("Quick Instructions"));
    setModal(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List"));
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_list->setFont(f);
    m_list->setItemDelegate(new TabbedLineDelegate(m_list));
    m_list->addItems(QuickInstructionLines());

    m_cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { printInstructions(); });
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_cmdOK);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdPrint);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(820, 640);
}

void FrmQuickInstructions::showEvent(QShowEvent* event)
{
    // Centred across the screen, at its top edge.
    placeWindow(this, WindowPlacement::centredAtTop());
    QDialog::showEvent(event);
}

bool FrmQuickInstructions::printInstructions()
{
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer);
    printer.setDocName(QStringLiteral("Quick Instructions"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
        return false;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int left = page.width() / 15;
    // The font is made small enough for the longest line to fit the page.
    QFont font(QStringLiteral("DejaVu Sans"));
    qreal points = 10;
    for (;; points -= 0.5) {
        font.setPointSizeF(points);
        const QFontMetricsF m(font, &printer);
        const qreal stop = m.horizontalAdvance(QLatin1Char('M')) * 6;
        qreal widest = 0;
        for (int i = 0; i < m_list->count(); ++i) {
            const QStringList parts = m_list->item(i)->text().split(QLatin1Char('\t'));
            for (int column = 0; column < parts.size(); ++column)
                widest = std::max(widest, column * stop + m.horizontalAdvance(parts[column]));
        }
        if (left + widest <= page.width() || points <= 5)
            break;
    }
    painter.setFont(font);
    const QFontMetricsF fm(font, &printer);
    const qreal lineHeight = fm.height();
    const qreal bottom = page.height() - lineHeight;
    const qreal stop = fm.horizontalAdvance(QLatin1Char('M')) * 6;

    qreal y = 6 * lineHeight;   // six empty lines first
    for (int i = 0; i < m_list->count(); ++i) {
        m_list->setCurrentRow(i);
        if (y > bottom) {
            if (!printer.newPage()) {
                painter.end();
                ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
                return false;
            }
            y = 0;
        }
        drawTabbedLine(painter, left, y + fm.ascent(), stop, m_list->item(i)->text());
        y += lineHeight;
    }
    if (!painter.end()) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
        return false;
    }
    return true;
}

} // namespace corvane
