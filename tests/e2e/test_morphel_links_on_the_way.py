"""Every link met on the way to a name the run opens obeys the link rule,
not only the last name's: in a folder others may write, a link owned by
neither the runner nor the folder's owner is not followed, wherever it
stands on the path, and the line names it. And a new model's folder that
another user made first, or a link in a folder the run did not make and
the runner does not own, is refused as its making would have been. The
users are numbers (the runner and another member of GROUP); the links and
folders are made in the test's own folder."""

import os
import unittest

from member_runs import folded
from test_morphel_members import acted, as_other
from test_morphel_replace import NOBODY as RUNNER
from test_morphel_shared_folders import IMPORT, OTHER, SharedFolderRuns
from test_morphel_targets import EXPORT
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv halv>dxf dxf>viewer +common"

MORPHEL = os.environ.get("MORPHEL", "")
ROOT = os.geteuid() == 0
MINE = b"the runner's own private file\n"


def not_followed(link, uid):
    return ("The link %s, owned by user %d, lies in a folder others may write to: it is not "
            "followed." % (link, uid))


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ROOT, "needs to run as other users and own their files")
class LinksOnTheWay(SharedFolderRuns):
    prefix = "lw"

    def setUp(self):
        super().setUp()
        os.makedirs(self.path("pub"))
        os.chmod(self.path("pub"), 0o1777)  # a folder anyone may write, as /tmp
        self.private_file()  # private/, the runner's alone
        for name in ("out.dxf", "model.dxf"):
            self.put("private/" + name, MINE if name == "out.dxf" else self.read("model.dxf"))
            os.chown(self.path("private/" + name), RUNNER, RUNNER)
        self.before = self.entries()

    def private_entries(self):
        return {k: v for k, v in self.entries().items() if k.startswith("private")}

    def plant(self, link, to, set_up=as_other):
        """A link at link to to, made by the user of set_up."""
        self.assertEqual(acted(set_up, lambda: os.symlink(to, self.path(link))), "")

    def test_a_planted_link_on_the_way_is_not_followed_by_any_open(self):
        # The other user's pub/lnk leads to the runner's private folder: an
        # output, an input, a new model's folder and the session log reached
        # through it are refused, each naming that link, and nothing in the
        # private folder is read or written.
        self.plant("pub/lnk", "../private")
        self.plant("pub/rooms", "../private")
        home = self.path("pub/lnk")
        for args, token, link, env in (
                ((*EXPORT, "pub/lnk/out.dxf"), "morphel_error unknown_output_file", "pub/lnk",
                 None),
                (("-if", "dxf", "-in", "pub/lnk/model.dxf", "-of", "viewer", "-out", "back.gen"),
                 "morphel_error unknown_input_file", "pub/lnk", None),
                ((*IMPORT, "pub/rooms"), "morphel_error model_not_made", "pub/rooms", None),
                ((*EXPORT, "out.dxf"), None, home, {"HOME": home})):
            with self.subTest(args=" ".join(args), home=env):
                result = self.morphel(*args, set_up=as_runner, env_changes=env)
                if token is None:
                    self.assertEqual(result.returncode, 0, result.stdout[-3000:])
                else:
                    self.assert_failed(result, token)
                self.assertIn(not_followed(link, OTHER), folded(result.stdout))
                self.assertEqual(self.private_entries(),
                                 {k: v for k, v in self.before.items() if k.startswith("private")})
        # The runner's own link there is followed, as the system follows it.
        self.plant("pub/mine", "../private", set_up=as_runner)
        result = self.morphel(*EXPORT, "pub/mine/out.dxf", set_up=as_runner)
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        self.assertTrue(self.read("private/out.dxf").startswith(b"  0\nSECTION\n"))

    def test_a_new_models_folder_another_user_made_is_refused(self):
        # pub/rooms, made by the other user, holds their link zones to the
        # runner's private folder; in pub/open, root's and anyone's to
        # write, a link of root's leads there too. The import makes neither
        # its model and leaves the private files as they were.
        self.put("private/Room_A.geo", MINE)
        os.chown(self.path("private/Room_A.geo"), RUNNER, RUNNER)
        before = self.private_entries()
        private = self.path("private")

        def make_rooms():
            os.mkdir(self.path("pub/rooms"))
            os.chmod(self.path("pub/rooms"), 0o777)
            os.symlink(private, self.path("pub/rooms/zones"))
        self.assertEqual(acted(as_other, make_rooms), "")
        os.makedirs(self.path("pub/open"))
        os.chmod(self.path("pub/open"), 0o777)
        os.symlink(private, self.path("pub/open/zones"))
        for model, folder, why in (
                ("pub/rooms", "pub/rooms", "it is there already, and belongs to user %d" % OTHER),
                ("pub/open", "pub/open/zones", "it is a link in a folder this run did not make")):
            with self.subTest(model=model):
                result = self.morphel(*IMPORT, model, set_up=as_runner)
                self.assert_failed(result, "morphel_error model_not_made")
                self.assertIn("The folder %s of the new model could not be made (%s)."
                              % (folder, why), folded(result.stdout))
                self.assertEqual(self.private_entries(), before)
        self.assertEqual(os.listdir(self.path("pub/rooms")), ["zones"])
        self.assertEqual(os.listdir(self.path("pub/open")), ["zones"])


if __name__ == "__main__":
    unittest.main()
