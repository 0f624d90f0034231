"""The C++ files that the checks read, and how each names them."""

from pathlib import Path


def source_files(root, targets=(), skipped=()):
    """Each header and source under the given files and folders, or else under `root`/src less the folders in
    `skipped` (relative to src), in order. Yields the path and the name to show: relative to `root` where it
    lies within it."""
    if targets:
        paths = []
        for target in map(Path, targets):
            paths += sorted(target.rglob("*")) if target.is_dir() else [target]
    else:
        left_out = [root / "src" / folder for folder in skipped]
        paths = [path for path in sorted((root / "src").rglob("*"))
                 if not any(path.is_relative_to(folder) for folder in left_out)]
    for path in paths:
        if path.suffix in (".h", ".cpp"):
            yield path, path.relative_to(root) if path.is_relative_to(root) else path
