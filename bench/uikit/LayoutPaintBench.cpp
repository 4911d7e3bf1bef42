// Laying out and painting a 320 x 568 screen of 200 labelled views: through the UIKit-shaped
// layer (views with labels, placed by frames, drawn by their layers), and through the same
// plain Qt widgets (QWidget cells with QLabels).
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr qreal kCellWidth = 32;
constexpr qreal kCellHeight = 28.4;

QString cellTitle(int i)
{
    return QStringLiteral("第%1项").arg(i);
}

QRectF cellFrame(int i, int shift)
{
    return QRectF((i % kColumns) * kCellWidth + shift, (i / kColumns) * kCellHeight, kCellWidth - 2, kCellHeight - 2);
}

void BM_UIKitLayoutAndPaint(benchmark::State& state)
{
    UIView root(QRectF(0, 0, 320, 568));
    root.setBackgroundColor(Qt::white);
    std::vector<UIView*> cells;
    std::vector<UILabel*> labels;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* cell = new UIView(cellFrame(i, 0));
        cell->setBackgroundColor(QColor(230, 240, 255));
        auto* label = new UILabel(cell->bounds());
        label->setFont(UIFont::systemFontOfSize(9));
        label->setText(cellTitle(i));
        cell->addSubview(label);
        root.addSubview(cell);
        cells.push_back(cell);
        labels.push_back(label);
    }
    QImage image(320, 568, QImage::Format_ARGB32_Premultiplied);
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->setFrame(cellFrame(int(i), shift));
            labels[i]->setFrame(cells[i]->bounds());
        }
        root.layoutIfNeeded();
        QPainter painter(&image);
        root.render(&painter);
    }
}
BENCHMARK(BM_UIKitLayoutAndPaint);

void BM_QtWidgetsLayoutAndPaint(benchmark::State& state)
{
    QWidget root;
    root.resize(320, 568);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    root.setPalette(white);
    root.setAutoFillBackground(true);
    QPalette cellPalette;
    cellPalette.setColor(QPalette::Window, QColor(230, 240, 255));
    std::vector<QWidget*> cells;
    std::vector<QLabel*> labels;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* cell = new QWidget(&root);
        cell->setPalette(cellPalette);
        cell->setAutoFillBackground(true);
        cell->setGeometry(cellFrame(i, 0).toAlignedRect());
        auto* label = new QLabel(cellTitle(i), cell);
        label->setFont(UIFont::systemFontOfSize(9));
        label->setGeometry(cell->rect());
        cells.push_back(cell);
        labels.push_back(label);
    }
    QImage image(320, 568, QImage::Format_ARGB32_Premultiplied);
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->setGeometry(cellFrame(int(i), shift).toAlignedRect());
            labels[i]->setGeometry(cells[i]->rect());
        }
        QPainter painter(&image);
        root.render(&painter);
    }
}
BENCHMARK(BM_QtWidgetsLayoutAndPaint);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv, {{"200 labelled views, layout and paint: uikit vs plain Qt widgets", "BM_UIKitLayoutAndPaint", "BM_QtWidgetsLayoutAndPaint"}});
}
