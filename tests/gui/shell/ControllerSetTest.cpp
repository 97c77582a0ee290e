/*
 * Tests ControllerSet: add builds an object of the given type from its arguments and returns it,
 * and find<T> returns that object or nullptr. clear or the set's destructor destroys the objects
 * in the reverse of the order they were added. Each Logged type writes its name to a shared log as
 * it goes. Lifecycle reads the name of the Views it refers to in its destructor, which works only
 * while Views is still alive.
 */
#include "gui/shell/ControllerSet.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Notes its going in a shared log, as a controller would let go of what it holds.
struct Logged
{
    Logged(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    { }
    ~Logged() { m_log.push_back(m_name); }
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;

    std::vector<std::string>& m_log;
    std::string m_name;
};

struct Views : Logged
{
    using Logged::Logged;
};

struct Lifecycle : Logged
{
    Lifecycle(std::vector<std::string>& log, Views& views)
        : Logged(log, "lifecycle")
        , m_views(views)
    { }
    // Reads views' name during destruction, so Views must outlive Lifecycle.
    ~Lifecycle() { m_log.push_back("lifecycle saw " + m_views.m_name); }

    Views& m_views;
};

struct Editor : Logged
{
    using Logged::Logged;
};

} // namespace

TEST(ControllerSet, FindsWhatWasAddedByItsTypeAndLetsGoInTheReverseOrder)
{
    std::vector<std::string> log;
    // Runs once emptying the set with clear and once letting its destructor do it; both must give
    // the same log.
    for (const bool byClear : {true, false}) {
        SCOPED_TRACE(byClear ? "clear" : "destructor");
        log.clear();
        {
            ControllerSet set;
            Views& views = set.add<Views>(log, "views");
            Lifecycle& lifecycle = set.add<Lifecycle>(log, views);
            EXPECT_EQ(set.find<Views>(), &views);
            EXPECT_EQ(set.find<Lifecycle>(), &lifecycle);
            // No Editor was added, so finding one yields nullptr.
            EXPECT_EQ(set.find<Editor>(), nullptr);
            if (byClear) {
                set.clear();
                EXPECT_EQ(set.find<Views>(), nullptr);
            }
        }
        // Each went while everything added before it was still there.
        EXPECT_EQ(log, (std::vector<std::string> {"lifecycle saw views", "lifecycle", "views"}));
    }
}
