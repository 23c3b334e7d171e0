/*
 * Checks that RasterizeInTheDrawingThread sets LP_NUM_THREADS to 0 when it is unset and keeps a
 * value that is already there, even an empty one. The environment belongs to the whole process, so
 * the fixture saves the variable before each case and restores it afterwards.
 */
#include "RasterizerThreads.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TThreadsCase {
    const char* name;
    std::optional<QByteArray> userValue; // none: not set
    QByteArray expected;
};

class RasterizerThreadsTest : public ::testing::TestWithParam<TThreadsCase> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("LP_NUM_THREADS")) {
            saved = qgetenv("LP_NUM_THREADS");
        }
    }
    void TearDown() override {
        if (saved) {
            qputenv("LP_NUM_THREADS", *saved);
        } else {
            qunsetenv("LP_NUM_THREADS");
        }
    }

private:
    // Empty when the variable was not set, so that TearDown removes it again instead of leaving an
    // empty value.
    std::optional<QByteArray> saved;
};

TEST_P(RasterizerThreadsTest, OnlyAnUnsetCountIsChosen) {
    const TThreadsCase& c = GetParam();
    if (c.userValue) {
        qputenv("LP_NUM_THREADS", *c.userValue);
    } else {
        qunsetenv("LP_NUM_THREADS");
    }
    RasterizeInTheDrawingThread();
    // qgetenv returns an empty array for an unset variable as well, so only this check shows that
    // the empty value was kept and not removed.
    EXPECT_TRUE(qEnvironmentVariableIsSet("LP_NUM_THREADS"));
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.expected);
}

// An empty value is the user's too: it gives llvmpipe its own default.
INSTANTIATE_TEST_SUITE_P(Cases, RasterizerThreadsTest,
                         ::testing::Values(TThreadsCase{"Unset", std::nullopt, "0"},
                                           TThreadsCase{"UsersCount", QByteArray("8"), "8"},
                                           TThreadsCase{"Empty", QByteArray(""), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
