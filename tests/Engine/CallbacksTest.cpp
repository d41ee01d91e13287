/*
 * Exercises a callback list through its public calls alone. Each test registers lambdas that
 * record into local variables, invokes the list, then compares the record with what should have
 * run. The tests cover the order of calls, registrations tied to an owner, removal by token, and
 * changes made from inside a running call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Callbacks.h"

namespace {

struct Owner : Engine::Trackable {};

TEST(CallbacksTest, RunsInRegistrationOrderAndTwiceWhenRegisteredTwice) {
  Engine::CallbackList<int> list;
  std::vector<int> calls;
  auto twice = [&](int v) { calls.push_back(v); };
  list.Add(twice);
  list.Add([&](int v) { calls.push_back(-v); });
  list.Add(twice);
  list.Invoke(7);
  EXPECT_EQ(calls, (std::vector<int>{7, -7, 7}));
}

TEST(CallbacksTest, DestroyedOwnerNeverRuns) {
  Engine::CallbackList<> list;
  int ran = 0;
  auto owner = std::make_unique<Owner>();
  // The lambda captures ran and not the owner, so the count stays readable after the owner is
  // gone.
  list.Add(owner.get(), [&] { ++ran; });
  owner.reset();
  list.Invoke();
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(list.Empty());
}

TEST(CallbacksTest, TokenWithdrawsOneOfTwoIdenticalRegistrations) {
  Engine::CallbackList<> list;
  Owner owner;
  int ran = 0;
  auto fn = [&] { ++ran; };
  Engine::CallbackToken first = list.Add(&owner, fn);
  list.Add(&owner, fn);
  EXPECT_TRUE(list.Remove(first));
  EXPECT_FALSE(list.Remove(first));
  list.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbacksTest, ChangesDuringACallDoNotDisturbIt) {
  Engine::CallbackList<> list;
  std::vector<int> calls;
  // Declared ahead of the first callback, which captures it by reference; its real value arrives
  // only when the third one is added.
  Engine::CallbackToken third = 0;
  list.Add([&] {
    calls.push_back(1);
    list.Remove(third);                     // withdrawn before its turn: does not run
    list.Add([&] { calls.push_back(4); });  // waits for the next call
  });
  list.Add([&] { calls.push_back(2); });
  third = list.Add([&] { calls.push_back(3); });
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  list.Clear();
  list.Invoke();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
