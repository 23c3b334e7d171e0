// The program itself, as a user runs and closes it.
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Just enough of the X protocol to find a process's top-level window and ask it to close, as a
// window manager's close button does.
class TDisplay {
public:
    TDisplay() : connection(xcb_connect(nullptr, nullptr)) {}
    ~TDisplay() { xcb_disconnect(connection); }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    bool Usable() const { return xcb_connection_has_error(connection) == 0; }

    std::optional<xcb_window_t> WindowOf(qint64 pid) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
        if (!tree) {
            return std::nullopt;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
                xcb_get_property_reply(
                    connection,
                    xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr),
                &free);
            if (property && xcb_get_property_value_length(property.get()) == 4 &&
                *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) ==
                    static_cast<std::uint32_t>(pid)) {
                return children[i];
            }
        }
        return std::nullopt;
    }

    void AskToClose(xcb_window_t window) {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

private:
    xcb_atom_t Atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(
                connection,
                xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                nullptr),
            &free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection;
};

TEST(ProgramTest, ClosingTheWindowEndsTheProcessWithExitCodeZero) {
    TDisplay display;
    ASSERT_TRUE(display.Usable()) << "no display";
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
#if defined(__SANITIZE_ADDRESS__)
    // At exit Mesa unloads its driver before the leak check, which then cannot tell the driver's
    // memory from the program's. The window tests check the program's own code for leaks, in
    // process, with the driver kept loaded; here only the exit code is in question.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(environment);
#endif
    program.start(LINKAGE_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());

    std::optional<xcb_window_t> window;
    for (int tries = 0; tries < 200 && !window; ++tries) {
        ASSERT_FALSE(program.waitForFinished(50)) << "the program ended on its own";
        window = display.WindowOf(program.processId());
    }
    ASSERT_TRUE(window.has_value()) << "the program showed no window";
    program.waitForFinished(1500); // let it animate for a while

    display.AskToClose(*window);
    ASSERT_TRUE(program.waitForFinished(10000)) << "still running after its window was closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
