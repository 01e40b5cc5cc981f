#pragma once

#include "Tests/Support/LoggedInBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle {

/// A logged-in backend that writes down each remote function with its payload and answers as the test says:
/// success, failure, or nothing until the test calls the kept callbacks.
class GiftBackendDouble : public LoggedInBackend {
public:
    enum class Answer { Success, Failure, Later };

    struct Call {
        std::string name;
        ValueMap data;
    };
    std::vector<Call> calls;
    Answer answer = Answer::Success;
    /// What a successful call answers.
    ValueMap reply;
    WexelBackend::SuccessCallback pendingSuccess;
    WexelBackend::FailureCallback pendingFailure;

    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback failure, float /*timeout*/) override {
        calls.push_back({name, data});
        if (answer == Answer::Success) {
            success(reply);
        } else if (answer == Answer::Failure) {
            failure(500, "refused");
        } else {
            pendingSuccess = std::move(success);
            pendingFailure = std::move(failure);
        }
    }
};

} // namespace Axle
