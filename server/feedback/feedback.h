#pragma once

#include "server/core/call.h"

namespace server {

/// An operator's answer to a report, which reaches its writer as a message. Throws if there is no such report.
void AnswerFeedback(Call& call, int64_t feedbackId, const std::string& text);

/// The reports that wait for an answer, oldest first: "id, type, text, pictures" a line, for an operator.
std::vector<std::string> UnansweredFeedback(Call& call);

}  // namespace server
