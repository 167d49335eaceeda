#pragma once
// The rules tests' recording window: the shared one, with a question that
// has no scripted answer failing the test.

#include "RecordingWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace tipsu::test {

using headless::Ask;
using headless::Msg;

class FakeWindow final : public headless::RecordingWindow {
protected:
    void UnscriptedQuestion(const std::string&) override
    {
        ADD_FAILURE() << "the yes/no box was asked with no answer scripted";
    }
};

}  // namespace tipsu::test
