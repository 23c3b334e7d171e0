#include "BoxImages.h"
#include "RasterizerThreads.h"
#include "ShaderGeneration.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// The process settings made through the environment: each is made only where the user has made
// none.
struct TSettingCase {
    const char* name;
    const char* variable;
    void (*set)();
    std::optional<QByteArray> userValue; // none: not set
    QByteArray expected;
};

class EnvironmentSettingTest : public ::testing::TestWithParam<TSettingCase> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(GetParam().variable)) {
            saved = qgetenv(GetParam().variable);
        }
    }
    void TearDown() override {
        if (saved) {
            qputenv(GetParam().variable, *saved);
        } else {
            qunsetenv(GetParam().variable);
        }
    }

private:
    std::optional<QByteArray> saved;
};

TEST_P(EnvironmentSettingTest, OnlyAnUnsetValueIsChosen) {
    const TSettingCase& c = GetParam();
    if (c.userValue) {
        qputenv(c.variable, *c.userValue);
    } else {
        qunsetenv(c.variable);
    }
    c.set();
    EXPECT_TRUE(qEnvironmentVariableIsSet(c.variable));
    EXPECT_EQ(qgetenv(c.variable), c.expected);
}

// An empty value is the user's too: it gives the reader its own default.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentSettingTest,
    ::testing::Values(TSettingCase{"ThreadsUnset", "LP_NUM_THREADS", RasterizeInTheDrawingThread,
                                   std::nullopt, "0"},
                      TSettingCase{"UsersThreadCount", "LP_NUM_THREADS",
                                   RasterizeInTheDrawingThread, QByteArray("8"), "8"},
                      TSettingCase{"ThreadsEmpty", "LP_NUM_THREADS", RasterizeInTheDrawingThread,
                                   QByteArray(""), ""},
                      TSettingCase{"ImagesUnset", "QT_XCB_NO_MITSHM", SendBoxImagesInTheRequest,
                                   std::nullopt, "1"},
                      TSettingCase{"UsersImages", "QT_XCB_NO_MITSHM", SendBoxImagesInTheRequest,
                                   QByteArray("0"), "0"},
                      TSettingCase{"ImagesEmpty", "QT_XCB_NO_MITSHM", SendBoxImagesInTheRequest,
                                   QByteArray(""), ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct TSoftwareCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<bool> directRendering;
    bool software;
};

class SoftwareRendererTest : public ::testing::TestWithParam<TSoftwareCase> {};

TEST_P(SoftwareRendererTest, IsFoundWhereMesaWouldChooseIt) {
    const TSoftwareCase& c = GetParam();
    const auto variable = [&c](const char* name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(WillRenderInSoftware(variable, c.directRendering), c.software);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareRendererTest,
    ::testing::Values(
        TSoftwareCase{"AskedFor", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, true},
        TSoftwareCase{"AskedForAsTrue", {{"LIBGL_ALWAYS_SOFTWARE", "true"}}, std::nullopt, true},
        TSoftwareCase{"AskedAgainst", {{"LIBGL_ALWAYS_SOFTWARE", "false"}}, true, false},
        TSoftwareCase{"AskedForEmpty", {{"LIBGL_ALWAYS_SOFTWARE", ""}}, true, false},
        TSoftwareCase{"GalliumLlvmpipe", {{"GALLIUM_DRIVER", "llvmpipe"}}, true, true},
        TSoftwareCase{"GalliumSoftpipe", {{"GALLIUM_DRIVER", "softpipe"}}, false, false},
        TSoftwareCase{"ServerWithoutDirectRendering", {}, false, true},
        TSoftwareCase{"ServerWithDirectRendering", {}, true, false},
        TSoftwareCase{"NotX11", {}, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The setting itself, made where the environment asks for the software renderer (no display
// needed), and never over the user's value.
class ShaderGenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"GALLIVM_PERF", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"}) {
            if (qEnvironmentVariableIsSet(name)) {
                saved[name] = qgetenv(name);
            }
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : {"GALLIVM_PERF", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"}) {
            if (const auto found = saved.find(name); found != saved.end()) {
                qputenv(name, found->second);
            } else {
                qunsetenv(name);
            }
        }
    }

private:
    std::map<std::string, QByteArray> saved;
};

TEST_F(ShaderGenerationTest, IsOffWhereTheSoftwareRendererIsAskedFor) {
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    GenerateShadersQuicklyInSoftware();
    EXPECT_EQ(qgetenv("GALLIVM_PERF"), "nopt");
}

TEST_F(ShaderGenerationTest, KeepsTheUsersValue) {
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    for (const QByteArray& users : {QByteArray(""), QByteArray("brilinear")}) {
        qputenv("GALLIVM_PERF", users);
        GenerateShadersQuicklyInSoftware();
        EXPECT_EQ(qgetenv("GALLIVM_PERF"), users);
    }
}

TEST_F(ShaderGenerationTest, IsLeftAloneForAnotherDriver) {
    qputenv("GALLIUM_DRIVER", "softpipe");
    GenerateShadersQuicklyInSoftware();
    EXPECT_FALSE(qEnvironmentVariableIsSet("GALLIVM_PERF"));
}

} // namespace
