"""How the end-to-end drivers fail: one exception whose text names what was seen, and a check."""


class Failure(Exception):
    """A test's one clear failure: its text says which state was wanted and what was seen."""


def check(condition, message):
    """Raises Failure with `message` unless `condition` holds."""
    if not condition:
        raise Failure(message)
