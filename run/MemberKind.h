#pragma once
// How a saved record declares a member. Both kinds are saved under the member's own name; the
// distinction is kept for serializers that write properties differently from plain fields.

enum class MemberKind {
    Field,
    Property,
};
