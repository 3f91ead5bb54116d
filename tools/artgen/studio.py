def write(w):
    pass


def records():
    return []
