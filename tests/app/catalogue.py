"""The program's texts as the program shows them: read from the catalogue that the program
loads for this environment's language (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as Qt
chooses), so that a test finds "Start Tovani" under any language."""

import os
import re
import xml.etree.ElementTree as ElementTree

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "app",
                      "language")


def _languages():
    wanted = os.environ.get("LANGUAGE", "")
    if not wanted:
        for name in ("LC_ALL", "LC_MESSAGES", "LANG"):
            if os.environ.get(name):
                wanted = os.environ[name]
                break
    for entry in wanted.split(":"):
        language = re.split(r"[_.@-]", entry)[0]
        if language:
            yield language


def _load():
    for language in _languages():
        path = os.path.join(FOLDER, "tovani_%s.ts" % language)
        if language in ("C", "POSIX", "en"):
            return {}
        if os.path.exists(path):
            texts = {}
            for context in ElementTree.parse(path).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    translation = message.find("translation")
                    if translation is None or translation.get("type") == "unfinished":
                        continue
                    text = translation.text or ""
                    texts[(name, message.findtext("source"))] = text
                    texts.setdefault((None, message.findtext("source")), text)
            return texts
    return {}


_TEXTS = _load()


def tr(source, *arguments, context=None):
    """`source` in the program's language, its %1, %2... filled with `arguments` as Qt's arg()
    does: each in turn, at the lowest number left."""
    text = _TEXTS.get((context, source), source)
    for argument in arguments:
        numbers = sorted(int(n) for n in re.findall(r"%L?(\d+)", text))
        if not numbers:
            break
        text = re.sub(r"%%L?%d(?!\d)" % numbers[0], lambda _: str(argument), text)
    return text
