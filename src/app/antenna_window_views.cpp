// SPDX-License-Identifier: MIT
// The antenna window's views of the response: tabs over the plot's place, and the plot's own
// menu, which also chooses which VSWR it shows and on which scale.
#include "antenna_window.h"

#include "antenna_painter.h"
#include "design_document.h"
#include "painted_view.h"

#include <QAction>
#include <QActionGroup>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace drimvale {

namespace {

// The tabs in ShownPicture's order: short, so that all of them show at the window's smallest
// width; the menu's and the tooltips' names in full.
struct ViewCaption {
    const char* name;
    const char* tab;
    const char* full;
};
constexpr ViewCaption ViewCaptions[] = {
    {"showVswr", "КСВ", "График КСВ"},
    {"showSmithChart", "Смит", "Диаграмма Вольперта — Смита"},
    {"showResistanceReactance", "R и X", "R и X"},
    {"showReturnLoss", "Обратные потери", "Обратные потери"},
    {"showMatchingNetworks", "Согласование", "Согласующие цепочки"},
};

// A tab bar no taller than its text needs: the window's smallest height has no more room.
class CompactTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(std::min(size.height(), fontMetrics().height() + Padding));
        return size;
    }

private:
    static constexpr int Padding = 8;
};

} // namespace

QWidget* AntennaWindow::createViews(QWidget* content) {
    auto* views = new QWidget(content);
    views_ = new CompactTabBar(views);
    views_->setObjectName(QStringLiteral("views"));
    views_->setDocumentMode(true);
    views_->setExpanding(false);
    for (const ViewCaption& caption : ViewCaptions) {
        const int tab = views_->addTab(QString::fromUtf8(caption.tab));
        views_->setTabToolTip(tab, QString::fromUtf8(caption.full));
    }
    viewPages_ = new QStackedWidget(views);
    viewPages_->addWidget(plot_);
    viewPages_->addWidget(createMatchingPage(viewPages_));
    auto* layout = new QVBoxLayout(views);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(views_);
    layout->addWidget(viewPages_, 1);

    addPlotViewActions();
    connect(views_, &QTabBar::currentChanged, this, &AntennaWindow::showView);
    // From anywhere in the window, as in tabbed windows.
    for (const auto& [keys, step] :
         {std::pair{QKeySequence::NextChild, 1}, {QKeySequence::PreviousChild, -1}}) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, views_, [this, step = step] {
            views_->setCurrentIndex((views_->currentIndex() + step + views_->count()) %
                                    views_->count());
        });
        addAction(action);
    }
    return views;
}

void AntennaWindow::showView(int index) {
    shownPicture_->actions().at(index)->setChecked(true);
    viewPages_->setCurrentIndex(ShownPicture(index) == ShownPicture::MatchingNetworks ? 1 : 0);
    plot_->update();
}

void AntennaWindow::paintPicture(QPainter& painter, const DrawingFrame& frame) const {
    if (!document_.design())
        return;
    switch (shownPicture()) {
    case ShownPicture::Vswr:
        PaintResponsePlot(painter, plotLayout(frame));
        break;
    case ShownPicture::SmithChart:
        PaintSmithChart(painter, smithChartLayout(frame));
        break;
    case ShownPicture::ResistanceReactance:
    case ShownPicture::ReturnLoss:
        PaintFrequencyPlot(painter, frequencyPlotLayout(frame));
        break;
    case ShownPicture::MatchingNetworks: // on a page of its own, the plot hidden
        break;
    }
    paintMarker(painter, frame);
}

AntennaWindow::ShownPicture AntennaWindow::shownPicture() const {
    return ShownPicture(views_->currentIndex());
}

void AntennaWindow::addPlotViewActions() {
    // The views again in the plot's own menu, with the VSWR's choices.
    plot_->setContextMenuPolicy(Qt::ActionsContextMenu);
    plot_->setToolTip(QStringLiteral("Правая кнопка мыши: вид, какой КСВ и на какой шкале"));
    const auto group = [this](const std::vector<std::pair<const char*, const char*>>& items) {
        auto* actions = new QActionGroup(plot_);
        for (const auto& [name, text] : items) {
            QAction* action = actions->addAction(QString::fromUtf8(text));
            action->setObjectName(QString::fromLatin1(name));
            action->setCheckable(true);
            connect(action, &QAction::toggled, plot_, [this] { plot_->update(); });
        }
        actions->actions().constFirst()->setChecked(true);
        plot_->addActions(actions->actions());
        return actions;
    };
    const auto separate = [this] {
        auto* separator = new QAction(plot_);
        separator->setSeparator(true);
        plot_->addAction(separator);
    };
    std::vector<std::pair<const char*, const char*>> views;
    for (const ViewCaption& caption : ViewCaptions)
        views.emplace_back(caption.name, caption.full);
    shownPicture_ = group(views);
    for (QAction* action : shownPicture_->actions())
        connect(action, &QAction::triggered, views_,
                [this, tab = shownPicture_->actions().indexOf(action)] {
                    views_->setCurrentIndex(int(tab));
                });
    separate();
    vswrReference_ = group({{"vswrAfterMatching", "КСВ после идеального согласования"},
                            {"vswrAsMeasured", "КСВ относительно 50 Ом, как измерено"}});
    separate();
    vswrScale_ =
        group({{"vswrLinear", "Линейная шкала"}, {"vswrLogarithmic", "Логарифмическая шкала"}});
}

VswrView AntennaWindow::vswrView() const {
    const auto second = [](const QActionGroup* group) {
        return group->checkedAction() == group->actions().at(1);
    };
    return {second(vswrReference_) ? VswrReference::AsMeasured : VswrReference::AfterMatching,
            second(vswrScale_) ? VswrScale::Logarithmic : VswrScale::Linear};
}

} // namespace drimvale
