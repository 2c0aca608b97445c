// The widget map a driver through the window system reads: it tells where the
// controls are and what they show, never what a password box holds, and it
// lists a table's columns scrolled out of sight as such.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/WidgetMap.h"
#include "platform/ui/testing/TestApplication.h"

namespace {

QJsonObject findWidget(const QJsonObject& map, const QString& name)
{
    for (const auto& window : map.value(QStringLiteral("windows")).toArray())
        for (const auto& widget : window.toObject().value(QStringLiteral("widgets")).toArray())
            if (widget.toObject().value(QStringLiteral("name")).toString() == name)
                return widget.toObject();
    return {};
}

class WidgetMapTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::ui::testing::testApplication(); }
};

TEST_F(WidgetMapTest, ShowsTextsButNeverAPasswordBoxs)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* user = new QLineEdit(QStringLiteral("SYSDBA"), &window);
    user->setObjectName(QStringLiteral("EditUser"));
    auto* pass = new QLineEdit(QStringLiteral("gizli-parola"), &window);
    pass->setObjectName(QStringLiteral("EditPass"));
    pass->setEchoMode(QLineEdit::Password);
    pass->selectAll();
    layout->addWidget(user);
    layout->addWidget(pass);
    window.show();

    const QJsonObject map = platform::ui::widgetMap(7);
    EXPECT_EQ(map.value(QStringLiteral("seq")).toInt(), 7);
    EXPECT_EQ(findWidget(map, QStringLiteral("EditUser")).value(QStringLiteral("text")).toString(),
              QStringLiteral("SYSDBA"));
    const QJsonObject secret = findWidget(map, QStringLiteral("EditPass"));
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_FALSE(secret.contains(QStringLiteral("text")));
    EXPECT_FALSE(secret.contains(QStringLiteral("selection")));
}

TEST_F(WidgetMapTest, ListsTheColumnsOutOfSightMarked)
{
    QStandardItemModel model(3, 6);
    for (int c = 0; c < 6; ++c)
        model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("C%1").arg(c)));
    model.setItem(1, 2, new QStandardItem(QStringLiteral("orta")));
    QTableView view;
    view.setObjectName(QStringLiteral("Grid"));
    view.setModel(&model);
    view.horizontalHeader()->setDefaultSectionSize(100);
    view.resize(260, 200);
    view.show();

    const QJsonObject grid = findWidget(platform::ui::widgetMap(1), QStringLiteral("Grid"));
    const QJsonArray columns = grid.value(QStringLiteral("columns")).toArray();
    ASSERT_EQ(columns.size(), 6);
    EXPECT_TRUE(columns.at(0).toObject().value(QStringLiteral("shown")).toBool());
    EXPECT_FALSE(columns.at(5).toObject().value(QStringLiteral("shown")).toBool());
    EXPECT_EQ(columns.at(5).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("C5"));
    const QJsonArray rows = grid.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).toObject().value(QStringLiteral("texts")).toArray().at(2).toString(), QStringLiteral("orta"));
}

} // namespace
