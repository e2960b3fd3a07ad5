/*
 * Checks two walks over a process table given as a map from child to parent. One goes up from the
 * matched processes and keeps those with no match of the same agent above them; the other goes
 * down and collects what a process has below it. Both tests loop over rows and put the row's name
 * in the trace, so a failure says which case broke. Several rows hold cycles, so a walk without an
 * end shows as a hanging test.
 */
#include "BeamwispKit/Agents/AgentTree.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace beamwisp;
using AgentTree::ParentMap;
using AgentTree::ProcessID;

// A match is dropped when a process above it matched the same agent. In the first row 200 sits
// under 100, both "claude", and goes; 300 is "codex" with only "claude" above it and stays.
// Parents below 2 are not looked up among the matches: 7 stays a root although 1 matched "amp"
// too.
TEST(AgentTreeTest, Roots) {
    struct Row {
        const char* name;
        AgentTree::MatchMap matches;
        ParentMap parents;
        // A vector, so the ascending order is compared as well.
        std::vector<ProcessID> roots;
    };
    const Row rows[] = {
        {"nested same agent counts once, another agent under it counts",
         {{100, "claude"}, {200, "claude"}, {300, "codex"}},
         {{200, 100}, {300, 200}, {100, 50}, {50, 1}},
         {100, 300}},
        {"the walk goes through ancestors that matched nothing",
         {{10, "claude"}, {40, "claude"}},
         {{40, 30}, {30, 20}, {20, 10}, {10, 1}},
         {10}},
        {"the walk goes through an ancestor of another agent",
         {{10, "claude"}, {20, "codex"}, {30, "claude"}},
         {{30, 20}, {20, 10}},
         {10, 20}},
        {"no parent entry", {{7, "amp"}}, {}, {7}},
        {"parent 1", {{7, "amp"}, {1, "amp"}}, {{7, 1}}, {1, 7}},
        {"parent 0", {{7, "amp"}, {0, "amp"}}, {{7, 0}}, {0, 7}},
        {"negative parent", {{7, "amp"}, {-3, "amp"}}, {{7, -3}}, {-3, 7}},
        {"an ancestor's parent below 2 ends the walk", {{7, "amp"}, {1, "amp"}}, {{7, 5}, {5, 1}}, {1, 7}},
        {"an ancestor without a parent entry ends the walk", {{7, "amp"}}, {{7, 5}}, {7}},
        {"two agents that are each other's parent", {{5, "claude"}, {6, "codex"}}, {{5, 6}, {6, 5}}, {5, 6}},
        {"a cycle above the process", {{5, "claude"}}, {{5, 6}, {6, 7}, {7, 6}}, {5}},
        {"a process that is its own parent", {{5, "claude"}}, {{5, 5}}, {5}},
        // Both have an ancestor of the same agent, so neither is a root.
        {"a cycle of the same agent", {{5, "claude"}, {6, "claude"}}, {{5, 6}, {6, 5}}, {}},
        {"ascending whatever the table's order",
         {{500, "a"}, {30, "b"}, {7, "c"}, {4000, "d"}},
         {},
         {7, 30, 500, 4000}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentTree::roots(row.matches, row.parents), row.roots);
    }
}

// The process itself is in the result only when a cycle through another process leads back to it:
// {2, 1} and {1, 2} give {1, 2} for process 1, while {4, 4} gives nothing for process 4. Unlike in
// the upward walk, 1 is an ordinary process here.
TEST(AgentTreeTest, Descendants) {
    struct Row {
        const char* name;
        ProcessID process;
        ParentMap parents;
        std::set<ProcessID> descendants;
    };
    const Row rows[] = {
        {"a self-parent entry is nobody's child", 1, {{2, 1}, {3, 2}, {4, 4}}, {2, 3}},
        {"branches", 10, {{11, 10}, {12, 10}, {13, 11}, {14, 13}, {20, 1}}, {11, 12, 13, 14}},
        {"no children", 10, {{11, 12}}, {}},
        {"unknown process", 99, {}, {}},
        {"a cycle leads back to the process", 1, {{2, 1}, {1, 2}}, {1, 2}},
        {"a cycle elsewhere stays apart", 1, {{2, 1}, {3, 4}, {4, 3}}, {2}},
        {"its own parent without other children", 4, {{4, 4}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentTree::descendants(row.process, row.parents), row.descendants);
    }
}
