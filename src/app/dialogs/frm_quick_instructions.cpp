#include "app/dialogs/frm_quick_instructions.h"

#include "app/dialogs/help_texts.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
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
    LinePrinter page;
    page.setFontName(QStringLiteral("DejaVu Sans"));
    const double left = page.ScaleWidth() / 15;
    // The type is made small enough for the longest line to fit the page; the columns stand
    // six widths of "M" apart, as on the screen.
    for (double points = 10;; points -= 0.5) {
        page.setFontSize(points);
        page.TabWidth = 6 * page.TextWidth(QStringLiteral("M"));
        double widest = 0;
        for (int i = 0; i < m_list->count(); ++i) {
            const QStringList parts = m_list->item(i)->text().split(QLatin1Char('\t'));
            for (int column = 0; column < parts.size(); ++column)
                widest = std::max(widest, column * page.TabWidth + page.TextWidth(parts[column]));
        }
        if (left + widest <= page.ScaleWidth() || points <= 5)
            break;
    }
    for (int i = 0; i < 6; ++i) // six empty lines first
        page.Print();
    // A paragraph (the lines between empty ones: a heading and the lines under it) stands whole
    // on one page. The list steps through the lines as they print.
    const auto text = [this](int row) { return m_list->item(row)->text(); };
    for (int i = 0; i < m_list->count();) {
        QStringList paragraph{text(i)};
        int next = i + 1;
        if (!text(i).trimmed().isEmpty())
            for (; next < m_list->count() && !text(next).trimmed().isEmpty(); ++next)
                paragraph << text(next);
        m_list->setCurrentRow(next - 1);
        page.CurrentX = left;
        page.PrintTogether(paragraph);
        i = next;
    }
    if (!page.EndDoc() || page.hasFailed()) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("Printer Error")), ApplicationTitle(), MessageIcon::None, this);
        return false;
    }
    return true;
}

} // namespace corvane
